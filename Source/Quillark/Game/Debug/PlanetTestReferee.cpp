/*
 * On each tick, attaches loose pawns to the planet and, on every 30th, logs how far each lies from
 * the planet's centre and how fast it moves. Attaching comes before reporting, and both search the
 * world afresh, so pawns spawned later are picked up without registering.
 */
#include "Game/Debug/PlanetTestReferee.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/QuorvaneMovementComponent.h"
#include "Game/Components/QuorvanePlanetComponent.h"
#include "GameFramework/Pawn.h"

DEFINE_LOG_CATEGORY(Planet);

namespace
{
	constexpr int32 ReportEveryFrames = 30;
}

APlanetTestReferee::APlanetTestReferee()
{
	PrimaryActorTick.bCanEverTick = true;
	// Before the pawns move, so a pawn spawned this frame moves on its planet in the same frame.
	PrimaryActorTick.TickGroup = TG_PrePhysics;
}

void APlanetTestReferee::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	AttachPawns();
	// Frame is raised before the test, so the first report comes on tick 30 and the next on tick
	// 60.
	if (++Frame % ReportEveryFrames == 0)
	{
		ReportPawns();
	}
}

void APlanetTestReferee::AttachPawns() const
{
	AActor* PlanetActor = nullptr;
	for (TActorIterator<AActor> It(GetWorld()); It && PlanetActor == nullptr; ++It)
	{
		// The loop stops at the first match, because its condition requires PlanetActor to be
		// still null.
		PlanetActor = It->FindComponentByClass<UQuorvanePlanetComponent>() != nullptr ? *It : nullptr;
	}
	if (PlanetActor == nullptr)
	{
		return;
	}
	for (TActorIterator<APawn> It(GetWorld()); It; ++It)
	{
		// Pawns that already have an attach parent are left alone, which makes the call harmless
		// to repeat every tick.
		if (It->FindComponentByClass<UQuorvaneMovementComponent>() != nullptr && It->GetAttachParentActor() == nullptr)
		{
			It->AttachToActor(PlanetActor, FAttachmentTransformRules::KeepWorldTransform);
		}
	}
}

void APlanetTestReferee::ReportPawns() const
{
	for (TActorIterator<APawn> It(GetWorld()); It; ++It)
	{
		const UQuorvaneMovementComponent* Movement = It->FindComponentByClass<UQuorvaneMovementComponent>();
		if (Movement == nullptr || Movement->PlanetComponent == nullptr)
		{
			continue;
		}
		const float Distance = FVector::Dist(It->GetActorLocation(), Movement->PlanetComponent->GetComponentLocation());
		UE_LOG(Planet, Log, TEXT("pawn at %.4f from the centre, speed %.1f"), Distance, Movement->Velocity.Size());
	}
}
