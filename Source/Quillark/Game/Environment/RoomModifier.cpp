/*
 * Each tick finds out whether the local player is in the modifier's room, turns a change into one
 * entry or exit, and then sets the camera's weight from the door distances. ActiveRoomTrackers
 * remembers who has been announced as inside, which is what keeps an entry from being repeated on
 * the next tick. CameraManager remembers where the camera was registered, so leaving and the end
 * of play release it from that same manager.
 */
#include "RoomModifier.h"

#include "Camera/PlayerCameraManager.h"
#include "CameraModifier_ZRN.h"
#include "Components/SceneComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "EngineUtils.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "ZRNCameraComponent.h"
#include "ZRNCameraManagerComponent.h"
#include "ZRNCameraSettings.h"

ARoomModifier::ARoomModifier()
{
	Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	RootComponent = Root;
	CameraComponent = CreateDefaultSubobject<UZRNCameraComponent>(TEXT("Camera"));
	CameraComponent->SetupAttachment(Root);
	bCanBeDamaged = false;
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.TickInterval = 1.f / 30.f;
}

void ARoomModifier::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (!UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		return;
	}
	if (ModifierRoomIndex == -1)
	{
		// While the lookup gives -1 the tick stops here and tries again next time; once found, the
		// index is kept.
		ModifierRoomIndex = UCorvainHelperLibrary::GetRoomIndex(this, -1);
		if (ModifierRoomIndex == -1)
		{
			return;
		}
	}
	FBlendDistances Distances;
	APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	APlayerCharacter* Pawn = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	URoomTrackerComponent* Tracker = IsValid(Pawn) ? Pawn->FindComponentByClass<URoomTrackerComponent>() : nullptr;
	if (IsValid(Tracker))
	{
		Distances = UpdatePresence(*Controller, *Pawn, *Tracker);
	}
	// Runs without a tracker as well, with both distances unset.
	ApplyBlend(Distances);
}

ARoomModifier::FBlendDistances ARoomModifier::UpdatePresence(APlayerController& Controller, APlayerCharacter& Pawn, URoomTrackerComponent& Tracker)
{
	// With bCantBeActiveInCombat, a fight counts as being outside: its start announces an exit,
	// and its end an entry, though the player never left the room.
	const bool bInside = Tracker.CurrentRoomIndex == ModifierRoomIndex && !(bCantBeActiveInCombat && IsInCombat(Pawn));
	const bool bListed = ActiveRoomTrackers.Contains(&Tracker);
	if (!bInside)
	{
		if (bListed)
		{
			Leave(Controller, Tracker);
		}
		return {};
	}
	if (!bListed)
	{
		Enter(Controller, Tracker);
	}
	// Without camera changes both distances stay unset, which makes the blend a full 1.
	return bApplyCameraMods ? AllowedDistances(Tracker) : FBlendDistances();
}

void ARoomModifier::Enter(APlayerController& Controller, URoomTrackerComponent& Tracker)
{
	ActiveRoomTrackers.Add(&Tracker);
	if (bApplyCameraMods && Controller.PlayerCameraManager != nullptr)
	{
		if (UZRNCameraManagerComponent* Manager = Controller.PlayerCameraManager->FindComponentByClass<UZRNCameraManagerComponent>())
		{
			Manager->RegisterCameraComponent(CameraComponent);
			CameraManager = Manager;
		}
	}
	OnEnterRoom.Broadcast(this, &Controller);
}

void ARoomModifier::Leave(APlayerController& Controller, URoomTrackerComponent& Tracker)
{
	ActiveRoomTrackers.Remove(&Tracker);
	if (bApplyCameraMods)
	{
		ReleaseCamera();
	}
	OnExitRoom.Broadcast(this, &Controller);
}

bool ARoomModifier::IsInCombat(APlayerCharacter& Pawn) const
{
	// Without an enemy manager nobody is in combat.
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	return Enemies != nullptr && Enemies->GetNumAggroedEnemies(&Pawn) > 0;
}

ARoomModifier::FBlendDistances ARoomModifier::AllowedDistances(const URoomTrackerComponent& Tracker) const
{
	// A neighbour that films alike makes its shared border seamless: no fade towards it. Without
	// settings of its own a modifier shares nothing.
	bool bEnterAllowed = true;
	bool bExitAllowed = true;
	// Settings are compared by pointer, so two assets with equal contents still count as
	// different.
	const UObject* Settings = CameraComponent->CameraSettings;
	for (TActorIterator<ARoomModifier> It(GetWorld()); It; ++It)
	{
		const ARoomModifier* Other = *It;
		const bool bSameSettings = Settings != nullptr && Other->CameraComponent->CameraSettings == Settings;
		// For a player who came from room 4 and is heading for room 7, a modifier in 7 with the
		// same settings drops the exit distance, and one in 4 drops the enter distance.
		if (Other->ModifierRoomIndex == Tracker.NextRoomIndex && bSameSettings)
		{
			bExitAllowed = false;
		}
		else if (Other->ModifierRoomIndex == Tracker.PrevRoomIndex && bSameSettings)
		{
			bEnterAllowed = false;
		}
	}
	FBlendDistances Distances;
	if (bEnterAllowed)
	{
		Distances.Enter = Tracker.EnterDistance;
	}
	if (bExitAllowed)
	{
		Distances.Exit = Tracker.ExitDistance;
	}
	return Distances;
}

void ARoomModifier::ApplyBlend(const FBlendDistances& Distances)
{
	if (ActiveRoomTrackers.Num() == 0)
	{
		return;
	}
	// A distance below 0 is one the tracker has not measured: it does not fade the camera.
	const auto Fraction = [](const TOptional<float>& Distance, float Range) -> TOptional<float>
	{
		// Written as a negated comparison so that NaN is turned away along with negative
		// distances.
		if (!Distance.IsSet() || !(Distance.GetValue() >= 0.f))
		{
			return {};
		}
		// A range of 0 or less gives full weight right away and avoids the division by zero.
		return FMath::Clamp(Range > 0.f ? Distance.GetValue() / Range : 1.f, 0.f, 1.f);
	};
	const TOptional<float> EnterFraction = Fraction(Distances.Enter, BlendEnterDistance);
	const TOptional<float> ExitFraction = Fraction(Distances.Exit, BlendExitDistance);
	const float Enter = EnterFraction.Get(1.f);
	// The nearer border wins: 250 of 1000 from the entrance and 600 of 1000 from the exit give
	// 0.25 and 0.6, so the weight is 0.25. An unset side does not lower it.
	CameraAlpha = ExitFraction.IsSet() ? FMath::Min(Enter, ExitFraction.GetValue()) : Enter;
	if (bApplyCameraMods)
	{
		if (UCameraModifier_ZRN* Modifier = CameraComponent->GetModifier())
		{
			Modifier->SetManualTargetAlpha(true, CameraAlpha);
		}
	}
}

// Clearing the weak pointer makes a second call harmless, which CleanUp relies on when the camera
// was already released by Leave.
void ARoomModifier::ReleaseCamera()
{
	if (UZRNCameraManagerComponent* Manager = CameraManager.Get())
	{
		Manager->UnregisterCameraComponent(CameraComponent);
	}
	CameraManager.Reset();
}

void ARoomModifier::CleanUp()
{
	ReleaseCamera();
	for (int32 Index = ActiveRoomTrackers.Num() - 1; Index >= 0; --Index)
	{
		const URoomTrackerComponent* Tracker = ActiveRoomTrackers[Index];
		const APawn* Pawn = Tracker != nullptr ? Cast<APawn>(Tracker->GetOwner()) : nullptr;
		// A tracker whose pawn has no player controller any more is dropped without an
		// announcement.
		if (APlayerController* Controller = Pawn != nullptr ? Cast<APlayerController>(Pawn->GetController()) : nullptr)
		{
			OnExitRoom.Broadcast(this, Controller);
		}
	}
	// Left listed, a pooled modifier used again would take the player as inside already and
	// never announce the entry.
	ActiveRoomTrackers.Reset();
}

void ARoomModifier::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Before the parent's call, so listeners among the actor's components hear the exit while
	// still in play.
	CleanUp();
	Super::EndPlay(EndPlayReason);
}

void ARoomModifier::PoolEndPlay()
{
	// Returning to the pool needs the same clean-up as the end of play; if both happen, the second
	// finds an empty list and announces nothing.
	CleanUp();
	Super::PoolEndPlay();
}
