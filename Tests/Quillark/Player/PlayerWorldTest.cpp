#include "PlayerWorldTest.h"

#include "GameFramework/PlayerController.h"
#include "PlayerTestTypes.h"

void FPlayerWorldTest::SetUp()
{
	LoadPlayerTestConfig();
	FGameWorldTest::SetUp();
}

UClass* FPlayerWorldTest::GameInstanceClass() const
{
	return UPlayerTestGameInstance::StaticClass();
}

UClass* FPlayerWorldTest::GameModeClass() const
{
	return APlayerTestGameMode::StaticClass();
}

APlayerTestCharacter* FPlayerWorldTest::HostCharacter() const
{
	return Host->GetPawn<APlayerTestCharacter>();
}

APlayerTestCharacter* FPlayerWorldTest::SpawnCharacter(const FVector& Location)
{
	APlayerTestCharacter* Character = World->SpawnActor<APlayerTestCharacter>(Location, FRotator::ZeroRotator);
	// As the partner's copy: its own machine has the level ready, so it waits for nothing here.
	if (Character != nullptr)
	{
		Character->bLevelFullyGeneratedOnClient = true;
		Character->UpdateLevelGenerationReady();
	}
	return Character;
}
