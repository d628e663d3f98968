/*
 * Adds sight to the move world: players to be seen, agents whose controllers perceive them, and a
 * wall that hides one spot. Spawned agents are possessed by the perceiving controller, whose
 * component reports to whatever listener a test binds. The fixture builds its scene on the move
 * world's, then lets one frame pass before the test begins.
 */
#include "AITestWorld.h"

#include "Components/SceneComponent.h"
#include "Engine/BlockingVolume.h"
#include "Math/RandomStream.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AISenseConfig_Sight.h"
#include "Perception/AISense_Sight.h"

AAITestPlayer::AAITestPlayer()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	// No AI controller may take this pawn, or it would no longer stand for a player.
	AutoPossessAI = EAutoPossessAI::Disabled;
}

AAITestPerceivingController::AAITestPerceivingController()
{
	Perception = CreateDefaultSubobject<UAIPerceptionComponent>(TEXT("AIPerceptionComponent"));
	SetPerceptionComponent(*Perception);
	SightConfig = CreateDefaultSubobject<UAISenseConfig_Sight>(TEXT("SightConfig"));
	SightConfig->SightRadius = 30000.f;
	SightConfig->LoseSightRadius = 40000.f;
	SightConfig->PeripheralVisionAngleDegrees = 180.f;
	SightConfig->SetMaxAge(SightMaxAge);
	// The configuration is handed over once its radii, angle and age are set, so the sense is set
	// up from finished values.
	Perception->ConfigureSense(*SightConfig);
	Perception->SetDominantSense(UAISense_Sight::StaticClass());
	SetGenericTeamId(FGenericTeamId(1));
}

AAITestAgent::AAITestAgent()
{
	AIControllerClass = AAITestPerceivingController::StaticClass();
	AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;
}

void UAITestPerceptionListener::OnTargetPerceptionUpdated(AActor* Actor, FAIStimulus Stimulus)
{
	TargetEvents.Add({Actor, Stimulus.WasSuccessfullySensed()});
	// Sensing the victim itself does not destroy it, nor does losing sight of another actor. After
	// the destruction the weak pointer yields null, so later sightings do nothing more.
	if (AActor* Victim = DestroyOnSighting.Get(); Victim != nullptr && Victim != Actor && Stimulus.WasSuccessfullySensed())
	{
		Victim->Destroy();
	}
}

void UAITestPerceptionListener::OnPerceptionUpdated(const TArray<AActor*>& UpdatedActors)
{
	UpdateEvents.Add(UpdatedActors);
}

namespace AITestWorld
{
ABlockingVolume* SpawnBox(UWorld* World, const FVector& Center, const FVector& HalfExtent)
{
	// A blocking volume is a 200-unit cube scaled.
	return World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, Center, HalfExtent / 100.f));
}

ABlockingVolume* SpawnWall(UWorld* World)
{
	// Spans X 1450 to 1550, Y -1000 to 1000 and Z 0 to 1000. The line from AgentSpot to HiddenSpot
	// crosses it at Y = 600.
	return SpawnBox(World, FVector(WallX, 0.f, 500.f), FVector(50.f, 1000.f, 500.f));
}

AAITestPlayer* SpawnPlayer(UWorld* World, const FVector& Location)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	return World->SpawnActor<AAITestPlayer>(Location, FRotator::ZeroRotator, Params);
}

AAITestAgent* SpawnAgent(UWorld* World, const FVector& FeetLocation, const FRotator& Facing)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// The caller gives the feet; the actor's origin lies 90 units higher.
	return World->SpawnActor<AAITestAgent>(FeetLocation + FVector(0.f, 0.f, 90.f), Facing, Params);
}

void SpawnBoxes(UWorld* World, int32 Count, int32 Seed)
{
	FRandomStream Stream(Seed);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Centres stay within 1900 and boxes reach 50 further, so all of them end inside the
		// floor's edge at 2000. At Z = 50 they rest on the floor; they may overlap each other.
		const FVector Center(Stream.FRandRange(-1900.f, 1900.f), Stream.FRandRange(-1900.f, 1900.f), 50.f);
		SpawnBox(World, Center, FVector(50.f));
	}
}

AAITestPerceivingController* ControllerOf(const AAITestAgent* Agent)
{
	return Agent != nullptr ? Cast<AAITestPerceivingController>(Agent->GetController()) : nullptr;
}

UAIPerceptionComponent* PerceptionOf(const AAITestAgent* Agent)
{
	// Null passes through both lookups, so an agent that is missing or not possessed gives null
	// here.
	const AAITestPerceivingController* Controller = ControllerOf(Agent);
	return Controller != nullptr ? Controller->Perception : nullptr;
}
}

void FAITestWorldTest::SetUp()
{
	// The base creates World, which every spawn below needs.
	FAIMoveWorldTest::SetUp();
	Wall = AITestWorld::SpawnWall(World);
	Players[0] = AITestWorld::SpawnPlayer(World, AITestWorld::OpenSpot);
	Players[1] = AITestWorld::SpawnPlayer(World, AITestWorld::HiddenSpot);
	Step();
}

TArray<AAITestAgent*> FAITestWorldTest::SpawnAgents(int32 Count, const FVector& FirstFeetLocation, const FVector& Spacing)
{
	TArray<AAITestAgent*> Agents;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Agents stand in a line: with a spacing of 100 in X, the third is 200 units from the
		// first. A count of zero gives an empty array.
		Agents.Add(AITestWorld::SpawnAgent(World, FirstFeetLocation + Spacing * (float)Index));
	}
	return Agents;
}
