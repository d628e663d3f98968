/*
 * Saves and loads the carrier's bytes through one operator, counting loads only, and sets up the
 * delayed-start mode with its test character.
 */
#include "GameModeTestTypes.h"

#include "Serialization/Archive.h"

void UGameModeTestBytesComponent::SerializePersistentData(FArchive& Ar)
{
	Ar << Bytes;
	LoadCount += Ar.IsLoading() ? 1 : 0;
}

AGameModeTestCharacter::AGameModeTestCharacter()
{
	TestBytes = CreateDefaultSubobject<UGameModeTestBytesComponent>(TEXT("TestBytes"));
}

AGameModeTestGameMode::AGameModeTestGameMode()
{
	DefaultPawnClass = AGameModeTestCharacter::StaticClass();
	bDelayedStart = true;
}
