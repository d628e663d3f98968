#pragma once

#include "CoreMinimal.h"

// The state of one running command script; script kinds derive their own runners from it.
struct ZRNGAMEEX_API FCommandScriptRunner
{
	virtual ~FCommandScriptRunner() = default;

protected:
	FCommandScriptRunner() = default;
};
