#pragma once

// An axis of a coordinate frame; None names no axis.
namespace EAxis
{
	enum Type
	{
		None,
		X,
		Y,
		Z,
	};
}
