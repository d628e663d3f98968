/*
 * Holds one shared engine version, filled from the changelist macro on the first Current() call.
 */
#include "Misc/EngineVersion.h"

#ifndef QUILLARK_ENGINE_CHANGELIST
#define QUILLARK_ENGINE_CHANGELIST 0
#endif

const FEngineVersion& FEngineVersion::Current()
{
	static const FEngineVersion Version = [] {
		FEngineVersion Built;
		Built.Changelist = QUILLARK_ENGINE_CHANGELIST;
		return Built;
	}();
	return Version;
}
