/*
 * Hands two rotators to the global ComposeRotators in the given order.
 */
#include "Kismet/KismetMathLibrary.h"

FRotator UKismetMathLibrary::ComposeRotators(FRotator A, FRotator B)
{
	// Without the leading :: this would call itself without end.
	return ::ComposeRotators(A, B);
}
