#pragma once

#include "CoreMinimal.h"
#include "AIController.h"
#include "AIMoveTestWorld.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "GenericTeamAgentInterface.h"
#include "Perception/AIPerceptionTypes.h"
#include "AITestWorld.generated.h"

class ABlockingVolume;
class UAIPerceptionComponent;
class UAISenseConfig_Sight;

// A player as the AI sees it: a pawn of team 0 that stays where it is put.
UCLASS()
class AAITestPlayer : public APawn, public IGenericTeamAgentInterface
{
	GENERATED_BODY()

public:
	AAITestPlayer();

	virtual FGenericTeamId GetGenericTeamId() const override { return TeamId; }
	virtual void SetGenericTeamId(const FGenericTeamId& NewTeamId) override { TeamId = NewTeamId; }

	FGenericTeamId TeamId = FGenericTeamId(0);
};

// The controller of the test world's agents: team 1, with sight as the enemies' controllers
// configure it (30,000 units, lost at 40,000, all round) and stimuli kept for 5 s.
UCLASS()
class AAITestPerceivingController : public AAIController
{
	GENERATED_BODY()

public:
	AAITestPerceivingController();

	UPROPERTY()
	UAIPerceptionComponent* Perception = nullptr;

	UPROPERTY()
	UAISenseConfig_Sight* SightConfig = nullptr;

	static constexpr float SightMaxAge = 5.f;
};

// A walking agent the perceiving controller takes.
UCLASS()
class AAITestAgent : public ACharacter
{
	GENERATED_BODY()

public:
	AAITestAgent();
};

// Hears a perception component's events.
UCLASS()
class UAITestPerceptionListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnTargetPerceptionUpdated(AActor* Actor, FAIStimulus Stimulus);
	UFUNCTION()
	void OnPerceptionUpdated(const TArray<AActor*>& UpdatedActors);

	// Each target event: the actor and whether it was sensed.
	TArray<TPair<AActor*, bool>> TargetEvents;
	// Destroyed when this listener first senses another actor: a handler that changes what
	// other listeners know in the middle of an update.
	TWeakObjectPtr<AActor> DestroyOnSighting;
	TArray<TArray<AActor*>> UpdateEvents;
};

namespace AITestWorld
{
// Where the test world puts its things. The floor and the block at its centre are the move
// world's; the wall stands across the +X side, between AgentSpot and HiddenSpot, while
// OpenSpot is in plain view of AgentSpot.
inline const FVector AgentSpot(-1000.f, 600.f, 0.f);
inline const FVector OpenSpot(-1000.f, 1800.f, 200.f);
inline const FVector HiddenSpot(3000.f, 600.f, 200.f);
constexpr float WallX = 1500.f;

ABlockingVolume* SpawnBox(UWorld* World, const FVector& Center, const FVector& HalfExtent);
ABlockingVolume* SpawnWall(UWorld* World);
AAITestPlayer* SpawnPlayer(UWorld* World, const FVector& Location);
AAITestAgent* SpawnAgent(UWorld* World, const FVector& FeetLocation, const FRotator& Facing = FRotator::ZeroRotator);
// Count 1 m boxes scattered over the floor from a seed (benchmark clutter for the traces).
void SpawnBoxes(UWorld* World, int32 Count, int32 Seed);
AAITestPerceivingController* ControllerOf(const AAITestAgent* Agent);
UAIPerceptionComponent* PerceptionOf(const AAITestAgent* Agent);
}

/*
 * The move world with a wall across it, two players and the agents a test asks for.
 * Players[0] stands at OpenSpot, Players[1] at HiddenSpot.
 */
class FAITestWorldTest : public FAIMoveWorldTest
{
protected:
	virtual void SetUp() override;

	TArray<AAITestAgent*> SpawnAgents(int32 Count, const FVector& FirstFeetLocation, const FVector& Spacing);
	AAITestPlayer* Players[2] = {};
	ABlockingVolume* Wall = nullptr;
};
