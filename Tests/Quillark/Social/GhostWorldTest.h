#pragma once

#include "CoreMinimal.h"
#include "World/GameWorldTest.h"

class APlayerCharacter;
class UGhostTestManager;
class UGhostTestSocialManager;

// A world with the player character, the fake-services social manager and a ghost manager that
// follows the player; collision as the game configures it.
class FGhostWorldTest : public FGameWorldTest
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	virtual UClass* GameInstanceClass() const override;
	virtual UClass* GameModeClass() const override;
	virtual const TCHAR* MapName() const override { return TEXT("GhostWorldTest"); }

	// A solid box of the world whose top face is centred on Top, turned by Rotation about it.
	AActor* SpawnBlock(const FVector& Top, const FVector& HalfExtent, const FRotator& Rotation = FRotator::ZeroRotator);
	// Runs the manager's queued requests: they start on one poll and end on the next.
	void PollRequests();

	UGhostTestSocialManager* Social = nullptr;
	UGhostTestManager* Ghosts = nullptr;
	APlayerCharacter* Player = nullptr;
};
