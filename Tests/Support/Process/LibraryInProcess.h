#pragma once

#include <dlfcn.h>

// Whether the process has the shared library FileName (its versioned file name) loaded, without
// loading it: for the checks that a library opened at its first use stays out until then.
inline bool IsLibraryInProcess(const char* FileName)
{
	void* Handle = dlopen(FileName, RTLD_NOW | RTLD_NOLOAD);
	if (Handle != nullptr)
	{
		dlclose(Handle);
	}
	return Handle != nullptr;
}
