#pragma once

#include "CoreTypes.h"

// The kind of a JSON value.
enum class EJson
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object
};
