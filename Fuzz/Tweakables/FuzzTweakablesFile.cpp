#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "ZRNTweakableRegistry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

/*
 * Feeds arbitrary bytes to the tweakables loader as "RawData/Tweakables.xml" of a content folder
 * of its own, with every tweakable of the game module registered. After each input every
 * tweakable is put back to its default, so inputs do not build on each other.
 */
namespace
{
	FString GTweakablesPath;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	// In memory where the system has a memory file system: the file is written for every input,
	// and on a disk busy with other work each write can wait for the disk.
	std::string Template = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/quillark-fuzz-tweakables-XXXXXX";
	const char* Dir = ::mkdtemp(Template.data());
	if (Dir == nullptr)
	{
		std::abort();
	}
	const FString ContentDir = FString(UTF8_TO_TCHAR(Dir)) + TEXT("/");
	FPaths::SetProjectContentDir(ContentDir);
	IFileManager::Get().MakeDirectory(*(ContentDir + TEXT("RawData")), true);
	GTweakablesPath = FZRNTweakableRegistry::GetTweakablesFilePath();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 65536)
	{
		return 0;
	}
	// A plain write: the game's own file writer syncs every file to disk, which would cost more
	// than the load that is fuzzed.
	FILE* File = std::fopen(TCHAR_TO_UTF8(*GTweakablesPath), "wb");
	if (File == nullptr || std::fwrite(Data, 1, Size, File) != Size || std::fclose(File) != 0)
	{
		std::abort();
	}
	FZRNTweakableRegistry& Registry = FZRNTweakableRegistry::Get();
	Registry.LoadFromFile();
	Registry.ResetAllToDefaults();
	return 0;
}
