/*
 * Names the coordinate axes; X is 1, so a value is not a zero-based component index.
 */
#pragma once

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
