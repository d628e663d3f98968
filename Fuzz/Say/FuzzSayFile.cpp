#include "Game/Say/SayDatabase.h"
#include "Game/Say/SayManagerComponent.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The dialogue file as the game reads it, then the same bytes as a debug "Say" command over
// the tables it filled (a manager outside any world queues what the command asks).
namespace
{
USayManagerComponent* Manager = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	ProcessNewlyLoadedUObjects();
	Manager = NewObject<USayManagerComponent>(GetTransientPackage());
	Manager->AddToRoot();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	const FString Text(Bytes.c_str());
	FSayDatabase::LoadFromString(Text);
	Manager->ExecuteCommandString(Text);
	Manager->StopAll();
	return 0;
}
