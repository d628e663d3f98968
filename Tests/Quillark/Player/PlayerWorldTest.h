#pragma once

#include "CoreMinimal.h"
#include "World/GameWorldTest.h"

class APlayerTestCharacter;

// One world without a network on the game's game state ("PlayerTest": no boot prefix, so
// gameplay is ready at once), a host player with a test character, stepped frame by frame.
class FPlayerWorldTest : public FGameWorldTest
{
protected:
	virtual void SetUp() override;
	virtual UClass* GameInstanceClass() const override;
	virtual UClass* GameModeClass() const override;
	virtual const TCHAR* MapName() const override { return TEXT("PlayerTest"); }

	APlayerTestCharacter* HostCharacter() const;
	// A character nobody on this machine controls.
	APlayerTestCharacter* SpawnCharacter(const FVector& Location = FVector::ZeroVector);
};
