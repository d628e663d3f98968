/*
 * Runs a repeating timer that looks for ground under the owner and moves it there once. Begin
 * play, a pooled start, activation, a ready room, a player's arrival and a respawn all lead to
 * TryStartDrop, which checks world, map and room before it starts the timer. DropTimer then calls
 * DropToGroundNow until it succeeds or the ticks run out, and either result sets bDropDone. That
 * flag blocks further starts until a call with reset clears it. RoomIndex caches the owner's room,
 * -1 while unknown, for the checks and the event handlers alike.
 */
#include "Game/Components/DropToGroundComponent.h"

#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "TimerManager.h"

namespace
{
	TAutoConsoleVariable<int32> CVarDropToGroundMethod(TEXT("Corvain.DropToGround.Method"), 2, TEXT("Set drop-to-ground method: 1=Old-BP 2=New-CPP"), ECVF_Cheat);
	TAutoConsoleVariable<float> CVarDropToGroundTimeout(TEXT("Corvain.DropToGround.Timeout"), 10.f, TEXT("Set drop-to-ground time-out"), ECVF_Cheat);
	TAutoConsoleVariable<float> CVarDropToGroundInitialDelay(TEXT("Corvain.DropToGround.InitialDelay"), 0.5f, TEXT("Set drop-to-ground initial delay"), ECVF_Cheat);
	const FName DropToGroundIgnoreTag(TEXT("DropToGroundIgnore"));
	// The project's eighth game trace channel: ground and landing.
	constexpr ECollisionChannel DropTraceChannel = ECC_GameTraceChannel8;
	// Heights closer than this are one floor.
	constexpr float SameFloor = 5.f;
	// cos 8.1 degrees: tilted further, only the centre is probed.
	constexpr float UprightLimit = 0.99f;
	// Must agree with the factor 10 in TryStartDrop, which turns the time-out from seconds into
	// ticks.
	constexpr float DropPeriod = 0.1f;
}

UDropToGroundComponent::UDropToGroundComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
	// Without this flag the engine does not call InitializeComponent, and the respawn event would
	// stay unbound.
	bWantsInitializeComponent = true;
}

bool UDropToGroundComponent::UseNewDropToGround() const
{
	// Any value but 1 selects this drop, so 0 or 3 act like 2.
	return CVarDropToGroundMethod.GetValueOnGameThread() != 1;
}

void UDropToGroundComponent::InitializeComponent()
{
	Super::InitializeComponent();
	UDespawnableActorComponent* Despawnable = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UDespawnableActorComponent>() : nullptr;
	if (Despawnable != nullptr)
	{
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &UDropToGroundComponent::HandleSerialize);
	}
}

void UDropToGroundComponent::BeginPlay()
{
	Super::BeginPlay();
	BindAndStartDrop();
}

void UDropToGroundComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopDropAndUnbind();
	Super::EndPlay(EndPlayReason);
}

void UDropToGroundComponent::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	BindAndStartDrop();
}

void UDropToGroundComponent::PoolEndPlay()
{
	StopDropAndUnbind();
	Super::PoolEndPlay();
}

// Normal and pooled starts share this. The reset matters for a reused owner: its earlier drop and
// cached room must not count at the new place.
void UDropToGroundComponent::BindAndStartDrop()
{
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &UDropToGroundComponent::HandlePlayerRoomChanged);
	}
	SetupDropBindings();
	TryStartDrop(true);
}

void UDropToGroundComponent::StopDropAndUnbind()
{
	ClearDropTimer();
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.RemoveDynamic(this, &UDropToGroundComponent::HandlePlayerRoomChanged);
	}
}

void UDropToGroundComponent::Deactivate()
{
	Super::Deactivate();
	// The base call can leave the component active, so the timer is cleared only once it really is
	// inactive.
	if (!IsActive() && GetOwner() != nullptr)
	{
		ClearDropTimer();
	}
}

void UDropToGroundComponent::ClearDropTimer()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(DropTimerHandle);
	}
}

void UDropToGroundComponent::SetupDropBindings()
{
	if (GetOwner() == nullptr)
	{
		return;
	}
	OnComponentActivated.AddUniqueDynamic(this, &UDropToGroundComponent::OnActivation);
}

// ---- Starting

bool UDropToGroundComponent::IsMapReady() const
{
	return UCorvainGameplayStatics::IsGeneratedMap(this) || UBiomeManager::GetCurrentBiomeMap(this) != nullptr;
}

// Not a pure query: it may look up and cache RoomIndex. A room still unknown after that does not
// hold the drop back, while a known room without a master overseer does.
bool UDropToGroundComponent::IsOwnersRoomUnready()
{
	if (RoomIndex < 0)
	{
		RoomIndex = ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
	}
	const UMasterOverseer* Master = UMasterOverseer::Get(this);
	return RoomIndex >= 0 && (Master == nullptr || !Master->IsRoomGameReadyByRoomIndex(RoomIndex));
}

void UDropToGroundComponent::TryStartDrop(bool bReset)
{
	if (bReset)
	{
		bDropDone = false;
		bWaitingForRoomReady = false;
		RoomIndex = -1;
	}
	else if (bDropDone)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (World == nullptr || World->bIsTearingDown || !IsActive() || !UseNewDropToGround() || !IsMapReady())
	{
		return;
	}
	if (IsOwnersRoomUnready())
	{
		UMasterOverseer* Master = UMasterOverseer::Get(this);
		// With no overseer there is nothing to bind to, so the flag stays false and a later
		// trigger can bind.
		if (!bWaitingForRoomReady && Master != nullptr)
		{
			Master->OnRoomGameReady.AddUniqueDynamic(this, &UDropToGroundComponent::OnActorRoomReady);
			bWaitingForRoomReady = true;
		}
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	// A running timer keeps its remaining ticks, so repeated triggers do not extend the time-out.
	if (Timers.IsTimerActive(DropTimerHandle))
	{
		return;
	}
	// The default 10 seconds give 100 ticks; the first attempt comes one period after the start.
	DropTicksLeft = FMath::TruncToInt(CVarDropToGroundTimeout.GetValueOnGameThread() * 10.f);
	Timers.SetTimer(DropTimerHandle, this, &UDropToGroundComponent::DropTimer, DropPeriod, true);
}

void UDropToGroundComponent::DropTimer()
{
	const UWorld* World = GetWorld();
	if (World == nullptr || World->bIsTearingDown)
	{
		return;
	}
	// Only a failed attempt uses up a tick. From 100, the hundredth failure leaves 0 and goes on;
	// the next gives -1 and ends the drop as done with the owner where it was.
	if (!DropToGroundNow() && --DropTicksLeft >= 0)
	{
		return;
	}
	bDropDone = true;
	ClearDropTimer();
}

// ---- Handlers

void UDropToGroundComponent::OnActivation(UActorComponent* Component, bool bReset)
{
	TryStartDrop(bReset);
}

void UDropToGroundComponent::OnActorRoomReady(ARoomOverseer* Overseer, int32 InRoomIndex)
{
	if (InRoomIndex == RoomIndex)
	{
		TryStartDrop(false);
	}
}

void UDropToGroundComponent::OnRoomChanged(int32 PreviousRoomIndex, int32 CurrentRoomIndex)
{
	if (CurrentRoomIndex >= 0)
	{
		RoomIndex = CurrentRoomIndex;
		TryStartDrop(false);
	}
}

void UDropToGroundComponent::HandlePlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	// The room a player entered: the event carries the new room first.
	if (RoomIndex < 0)
	{
		RoomIndex = ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
	}
	if (NewRoomIndex == RoomIndex)
	{
		TryStartDrop(false);
	}
}

void UDropToGroundComponent::HandleSerialize(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	const IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target != nullptr && Target->IsRespawn())
	{
		SetupDropBindings();
		TryStartDrop(false);
	}
}

// ---- The drop

float UDropToGroundComponent::ClusterGroundHeight(TConstArrayView<float> Heights)
{
	struct FCluster
	{
		float Height;
		int32 Count;
	};
	// Each cluster keeps the height that opened it, not an average. Heights 0, 4 and 8 give 0 with
	// a count of two and 8 with one, so the result is 0.
	TArray<FCluster, TInlineAllocator<5>> Clusters;
	float Sum = 0.f;
	for (const float Height : Heights)
	{
		Sum += Height;
		bool bJoined = false;
		for (FCluster& Cluster : Clusters)
		{
			// The search goes on after a match, so one height can count for several clusters:
			// after 0 and 6, a 3 raises both to two.
			if (FMath::Abs(Cluster.Height - Height) < SameFloor)
			{
				++Cluster.Count;
				bJoined = true;
			}
		}
		if (!bJoined)
		{
			Clusters.Add({Height, 1});
		}
	}
	const FCluster* Best = nullptr;
	for (const FCluster& Cluster : Clusters)
	{
		// The strict comparison lets the earlier cluster win a tie, which favours the centre probe
		// because it is traced first.
		Best = Best == nullptr || Cluster.Count > Best->Count ? &Cluster : Best;
	}
	if (Best == nullptr)
	{
		return 0.f;
	}
	// Heights 0, 50 and 100 share no floor, so their mean 50 is used.
	return Best->Count > 1 ? Best->Height : Sum / static_cast<float>(Heights.Num());
}

bool UDropToGroundComponent::DropToGroundNow()
{
	if (bDropDone)
	{
		return true;
	}
	AActor* Owner = GetOwner();
	UWorld* World = GetWorld();
	if (!HasBegunPlay() || !IsActive() || Owner == nullptr || World == nullptr)
	{
		return false;
	}
	// On a generated map the timer may start before the biome map exists; attempts made until then
	// fail here and still use up ticks.
	if (UCorvainGameplayStatics::IsGeneratedMap(this) && (UBiomeManager::GetCurrentBiomeMap(this) == nullptr || IsOwnersRoomUnready()))
	{
		return false;
	}
	const USceneComponent* Root = Owner->GetRootComponent();
	const FTransform T = Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
	TArray<AActor*> Ignored;
	CollectDropIgnoreActors(Ignored);
	const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Root);
	// A capsule's origin is its centre, so the owner must stand half a height above the ground: a
	// half-height of 90 at scale 1 over ground at 200 gives Z 290. Other roots are placed right on
	// the ground.
	const float HalfHeight = Capsule != nullptr ? Capsule->GetUnscaledCapsuleHalfHeight() * T.GetScale3D().Z : 0.f;
	// The footprint of the visible meshes; meshes have no bounds in this engine layer, so it is
	// always the 100 x 100 of an actor without them.
	const FVector2D Min(-50.f, -50.f);
	const FVector2D Max(50.f, 50.f);
	TArray<FVector, TInlineAllocator<5>> Probes;
	Probes.Add(T.GetLocation());
	if ((T.GetRotation().GetUpVector() | FVector::UpVector) > UprightLimit)
	{
		for (const FVector2D& Corner : {FVector2D(Min.X, Max.Y), FVector2D(Min.X, Min.Y), FVector2D(Max.X, Min.Y), FVector2D(Max.X, Max.Y)})
		{
			// Halving the corners puts these probes 25 units from the centre on each axis, before
			// the owner's scale and rotation are applied.
			Probes.Add(T.GetLocation() + T.TransformVector(FVector(Corner.X * 0.5f, Corner.Y * 0.5f, 0.f)));
		}
	}
	FCollisionQueryParams Params(TEXT("DropToGround"), false);
	Params.AddIgnoredActors(Ignored);
	TArray<float, TInlineAllocator<5>> Heights;
	for (const FVector& Probe : Probes)
	{
		FHitResult Hit;
		// Starting 100 units above the probe finds the floor even when the owner has sunk slightly
		// into it; ground more than 500 below is not found.
		if (World->LineTraceSingleByChannel(Hit, Probe + FVector(0.f, 0.f, 100.f), Probe - FVector(0.f, 0.f, 500.f), DropTraceChannel, Params) && Hit.bBlockingHit)
		{
			Heights.Add(Hit.ImpactPoint.Z);
		}
	}
	if (Heights.IsEmpty())
	{
		return false;
	}
	const FVector Landing(T.GetLocation().X, T.GetLocation().Y, ClusterGroundHeight(Heights) + HalfHeight);
	// No sweep, so nothing between the old and new place stops the move, and the teleport flag
	// keeps physics from gaining speed from the jump.
	Owner->SetActorLocation(Landing, false, nullptr, ETeleportType::TeleportPhysics);
	return true;
}

void UDropToGroundComponent::CollectDropIgnoreActors(TArray<AActor*>& OutActors) const
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// Without the owner in the list, the traces could hit its own collision and take that for the
	// ground.
	OutActors.AddUnique(Owner);
	for (AActor* Related : {Owner->GetOwner(), Owner->GetAttachParentActor()})
	{
		// An owning or parent actor may be the very floor to land on, so it is ignored only when
		// it carries the tag.
		if (Related != nullptr && Related->ActorHasTag(DropToGroundIgnoreTag))
		{
			OutActors.AddUnique(Related);
		}
	}
	// A separate array is needed because GetAttachedActors empties the one it is given by default.
	TArray<AActor*> Attached;
	Owner->GetAttachedActors(Attached);
	for (AActor* Child : Attached)
	{
		OutActors.AddUnique(Child);
	}
}
