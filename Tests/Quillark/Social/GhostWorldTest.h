#pragma once

#include "CoreMinimal.h"
#include "World/GameWorldTest.h"

#include "Game/Social/SocialGhostReplay.h"

class APlayerCharacter;
class UGhostTestManager;
class UGhostTestSocialManager;

// A recorded death: a walk along X standing on the ground from Start, then the body lying dead on
// the floor for 0.2 s, 30 snapshots a second.
struct FGhostTestDeath
{
	double WalkSeconds = 6.0;
	float Distance = 1200.f;
	int32 Bones = 1;
	bool bRandomBones = false;
	bool bEndsOnFloor = true;
	FVector Start = FVector::ZeroVector;

	FSocialGhostReplay Make() const;
};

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
