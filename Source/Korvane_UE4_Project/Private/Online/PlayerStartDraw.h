#pragma once

#include "CoreMinimal.h"

// The random draw of a player start: one value of the runtime generator
// turned into an index of a list.
namespace PlayerStartDraw
{
// The index that the generator value Drawn (0..FMath::RandMax) gives in a
// list of NumEntries: min(n - 1, trunc(Drawn * k * n)), k being the
// single-precision value nearest to 1 / RandMax and both products single
// precision, so that only the top value lands on n and is folded back onto
// the last index. 0 for an empty list.
int32 IndexFromDraw(int32 Drawn, int32 NumEntries);

// IndexFromDraw of the generator's next value.
int32 DrawIndex(int32 NumEntries);
}
