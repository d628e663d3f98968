#pragma once

#include "CoreTypes.h"

// The engine's version. The changelist is a build setting (QUILLARK_ENGINE_CHANGELIST, 0 when the
// build gives none): this layer is not built from a numbered change.
class CORE_API FEngineVersion
{
public:
	static const FEngineVersion& Current();

	uint32 GetChangelist() const { return Changelist; }

private:
	uint32 Changelist = 0;
};
