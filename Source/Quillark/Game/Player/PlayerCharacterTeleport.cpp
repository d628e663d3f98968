// The character's teleport between two devices' handlers, or from a device to a free location
// through its own tether teleporter: a departure on every machine while the destination's rooms
// stream in, the move on the host to a free spot, then the arrival; and the safe location kept
// from every teleport.
#include "Game/Player/PlayerCharacter.h"

#include "AkComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/LevelObjects/TeleporterHandler.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/GameUserSettings.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "KZWParticleComponent.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	// A free location must lie this near the partner (its safe spot moved onto the ground).
	constexpr float CompanionDestinationReach = 1500.f;
	// The half size of the streaming focus placed on the destination; a slow disk streams half
	// the streaming distance round it instead, so the rooms beyond are loading before arrival.
	constexpr float StreamFocusExtent = 400.f;

	float StreamFocusHalfExtent()
	{
		return UGameUserSettings::GetUseHDDOptimizations() ? 0.5f * float(LevelRuntimeConsoleVariables::CVarStreamingDistance.GetValueOnGameThread()) : StreamFocusExtent;
	}
	// A departure waiting this long past its end for the destination's rooms says which.
	constexpr float StreamingWaitReportDelay = 10.f;
	// The free-spot search round the destination: a vertical probe this high above and below
	// each candidate, on rings of these radii at every 45 degrees.
	constexpr float FreeSpotProbeHalfHeight = 100.f;
	constexpr float FreeSpotRadii[] = {100.f, 150.f, 200.f, 250.f};
	constexpr int32 FreeSpotAngles = 8;
	// The ground under an arrival at a device: from this high above the root to this far below.
	constexpr float ArrivalGroundAbove = 500.f;
	constexpr float ArrivalGroundBelow = 2500.f;
	constexpr float DepartureFadeOutTime = 0.2f;
	constexpr float ArrivalFadeInTime = 1.f;

	const FName DepartureEffect(TEXT("Player.Teleport.SpawnerTlpOut"));
	const FName ArrivalEffect(TEXT("Player.Teleport.Spawner"));

	const ATeleport* PadOf(const UTeleporterHandler* Handler)
	{
		return Handler != nullptr ? Cast<ATeleport>(Handler->GetOwner()) : nullptr;
	}

	// Why the host refuses its client's teleport; null to accept. A client leaves only from an
	// enabled pad it stands at, and lands on an enabled pad's spot, or in a room of the map beside
	// its partner.
	const TCHAR* FindClientTeleportRefusal(APlayerCharacter& Player, const UTeleporterHandler* Origin, const UTeleporterHandler* Destination, const FVector& Override)
	{
		const ATeleport* From = PadOf(Origin);
		if (From == nullptr)
		{
			return TEXT("it leaves from no pad");
		}
		if (const TCHAR* Refusal = From->FindClientDepartureRefusal(&Player))
		{
			return Refusal;
		}
		if (!Override.IsZero())
		{
			const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(&Player);
			if (Map != nullptr && Map->GetPositionRoomIndex(Override, -1) == -1)
			{
				return TEXT("the free location lies in no room of the map");
			}
			const APlayerCharacter* Partner = UCorvainGameplayStatics::GetOtherPlayerCharacter(&Player, &Player);
			const bool bBesidePartner = Partner != nullptr && FVector::Dist(Partner->GetActorLocation(), Override) <= CompanionDestinationReach;
			return bBesidePartner && From->IsCompanionTeleportPossible() ? nullptr : TEXT("the free location is not beside its partner");
		}
		const ATeleport* To = PadOf(Destination);
		return To != nullptr && To->bIsEnabled ? nullptr : TEXT("the destination is no enabled pad");
	}
}

// ---- The host takes the start

bool APlayerCharacter::ServerBeginTeleport_Validate(UTeleporterHandler* TeleportOrigin, UTeleporterHandler* TeleportDestination, FVector OverrideDestinationLocation)
{
	return true;
}

void APlayerCharacter::ServerBeginTeleport_Implementation(UTeleporterHandler* TeleportOrigin, UTeleporterHandler* TeleportDestination, FVector OverrideDestinationLocation)
{
	const bool bOverride = !OverrideDestinationLocation.IsZero();
	const bool bFromClient = UNetDriver::FindRemoteCallSender(this, TEXT("ServerBeginTeleport")) != nullptr;
	if (bTeleporting || bIsAffectedByHazard || (!bOverride && !IsValid(TeleportDestination)) || OverrideDestinationLocation.ContainsNaN())
	{
		return;
	}
	const TCHAR* Refusal = nullptr;
	if (!IsValid(TeleportOrigin))
	{
		Refusal = bFromClient ? TEXT("it leaves from no pad") : nullptr;
		if (Refusal == nullptr)
		{
			return;
		}
	}
	else if (!IsValid(TeleportDestination) && !IsValid(TetherTeleporter))
	{
		// A free location is reached only through the player's own teleporter.
		Refusal = TEXT("a free location needs its tether teleporter");
	}
	else if (bFromClient)
	{
		Refusal = FindClientTeleportRefusal(*this, TeleportOrigin, TeleportDestination, OverrideDestinationLocation);
	}
	if (Refusal != nullptr)
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::Teleport, TEXT("ServerBeginTeleport"), Refusal);
		return;
	}
	MulticastBeginTeleport(TeleportOrigin, TeleportDestination, OverrideDestinationLocation);
}

void APlayerCharacter::MulticastBeginTeleport_Implementation(UTeleporterHandler* TeleportOrigin, UTeleporterHandler* TeleportDestination, FVector OverrideDestinationLocation)
{
	UTeleporterHandler* Destination = TeleportDestination;
	if (!IsValid(Destination) && !OverrideDestinationLocation.IsZero())
	{
		Destination = IsValid(TetherTeleporter) ? TetherTeleporter->TeleporterHandler : nullptr;
		if (Destination == nullptr)
		{
			return;
		}
		Destination->SetTeleportLocation(OverrideDestinationLocation);
	}
	if (bTeleporting)
	{
		EndTeleport();
	}
	BeginTeleport(TeleportOrigin, Destination);
}

// ---- Every machine plays the sequence

void APlayerCharacter::BeginTeleport(UTeleporterHandler* Origin, UTeleporterHandler* Destination)
{
	bArrivalGroundFound = false;
	bTeleportEndRequested = false;
	bTeleportStreamingWaitLogged = false;
	bTeleporting = true;
	CurrentTeleportOrigin = Origin;
	CurrentTeleportDestination = Destination;
	DepartStartTime = GetWorld()->GetTimeSeconds();
	ArriveStartTime = -1.f;
	CurrentPlayerStatus.bTeleportDeparting = true;
	bTeleportFromDevice = PadOf(Origin) != nullptr;
	TeleportDestinationSpot = IsValid(Destination) ? Destination->GetTeleportLocation() : FVector::ZeroVector;
	if (IsValid(Destination))
	{
		PlaceStreamFocus(TeleportDestinationSpot);
	}
	if (IsValid(Origin))
	{
		Origin->OnCharacterDeparture.Broadcast(this, Destination);
	}
	if (TeleportDepartureSoundEvent != nullptr)
	{
		Sounds->PostAkEvent(TeleportDepartureSoundEvent);
	}
	ReplaceEffect(DepartureEffect, true, IsValid(Origin) ? Origin->GetTeleportLocation() : GetActorLocation());
	if (IsLocallyControlled())
	{
		ApplyLocalEffects(Destination);
	}
}

void APlayerCharacter::PlaceStreamFocus(const FVector& Location)
{
	TeleportStreamFocus->SetPositionDimensionsOverride(Location, FVector(StreamFocusHalfExtent()));
	if (!TeleportStreamFocus->IsAddedToStreamer())
	{
		TeleportStreamFocus->AddToStreamer();
	}
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes != nullptr && Biomes->GetBootMode() != EBootMode::SingleRoomPIE && IsValid(Biomes->m_biomeLevelGen))
	{
		Biomes->m_biomeLevelGen->SetStreamingMode(CachedPlayerState, EStreamerFocusMode::ReducedTeleportMode, true);
	}
}

void APlayerCharacter::ApplyLocalEffects(UTeleporterHandler* Destination)
{
	if (TeleportGameplayEffect != nullptr)
	{
		TeleportEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(this, {TeleportGameplayEffect}, EGameplayEffectStackType::DefaultStack);
	}
	SetLocalCinematicMode(true);
	HealthComponent->RequestInvulnerabilityEnable();
	ACorvainPlayerState* PlayerState = Cast<ACorvainPlayerState>(GetPlayerState());
	if (PlayerState != nullptr && !IsTetherHandler(Destination))
	{
		++PlayerState->Stats.TeleportsUsed;
	}
}

void APlayerCharacter::ReleaseLocalEffects()
{
	SetLocalCinematicMode(false);
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(TeleportEffectHandle);
	HealthComponent->RequestInvulnerabilityDisable();
}

void APlayerCharacter::SetLocalCinematicMode(bool bInCinematic)
{
	if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetController()); IsValid(Controller))
	{
		Controller->SetCinematicMode(bInCinematic, false, false, true, false);
	}
}

void APlayerCharacter::UpdateTeleport(float DeltaSeconds)
{
	const float Now = GetWorld()->GetTimeSeconds();
	if (DepartStartTime >= 0.f)
	{
		UpdateDeparture(Now);
	}
	else if (ArriveStartTime > 0.f)
	{
		UpdateArrival(Now);
	}
}

// The departure ends only once its time is up and the destination's rooms are shown here,
// however long they take.
void APlayerCharacter::UpdateDeparture(float Now)
{
	const float Elapsed = Now - DepartStartTime;
	const float DepartTime = PlayerWideTweakables::TeleportDepartTime.Get();
	const float Alpha = DepartTime > 0.f ? FMath::Clamp(Elapsed / DepartTime, 0.f, 1.f) : 1.f;
	if (Alpha >= 1.f && AreDestinationRoomsShown(Elapsed - DepartTime))
	{
		DepartStartTime = -1.f;
		DestroyEffect();
		if (IsLocallyControlled())
		{
			UZRNScreenBlueprintLibrary::FadeOutScreen(this, DepartureFadeOutTime, 0.f, FLinearColor::Black);
			ServerEndTeleport();
		}
		else if (bTeleportEndRequested && HasAuthority())
		{
			// The client's end, held until the host saw the rooms too.
			MoveToFreeSpot();
		}
		return;
	}
	if (Elapsed >= PlayerWideTweakables::TeleportDepartDelayUntilHideMesh.Get() && !bHiddenForTeleport)
	{
		SetHiddenForTeleport(true);
	}
	if (TeleportPfx != nullptr)
	{
		TeleportPfx->SetFloatParameter(TEXT("phase"), Alpha);
	}
}

bool APlayerCharacter::AreDestinationRoomsShown(float WaitedPastEnd)
{
	const ULevelGenStreamingFocus* Focus = TeleportStreamFocus;
	if (Focus == nullptr || !Focus->IsAddedToStreamer() || Focus->AreAllRoomsShown())
	{
		return true;
	}
	if (WaitedPastEnd >= StreamingWaitReportDelay && !bTeleportStreamingWaitLogged)
	{
		bTeleportStreamingWaitLogged = true;
		FString Rooms;
		for (const int32 Room : Focus->GetRoomsNotShown())
		{
			Rooms += FString::Printf(TEXT(" %d"), Room);
		}
		Rooms = Rooms.IsEmpty() ? FString(TEXT(" none of the map's lies there yet")) : Rooms;
		UE_LOG(LogTemp, Warning, TEXT("%s: the teleport still waits for the destination's rooms to be shown:%s"), *GetName(), *Rooms);
	}
	return false;
}

void APlayerCharacter::UpdateArrival(float Now)
{
	if (PadOf(CurrentTeleportDestination) != nullptr && !bArrivalGroundFound)
	{
		if (IsLocallyControlled())
		{
			const FVector Root = GetActorLocation();
			FCollisionQueryParams Params(FName(TEXT("TeleportArrivalGround")), false, CurrentTeleportDestination->GetOwner());
			Params.AddIgnoredActor(GetOwner());
			FHitResult Hit;
			if (!GetWorld()->LineTraceSingleByChannel(Hit, Root + FVector(0.f, 0.f, ArrivalGroundAbove), Root - FVector(0.f, 0.f, ArrivalGroundBelow), ECC_WorldStatic, Params))
			{
				return;
			}
			ArriveStartTime = Now;
		}
		bArrivalGroundFound = true;
		UZRNScreenBlueprintLibrary::FadeInScreen(this, ArrivalFadeInTime, 0.f);
		return;
	}
	const float Elapsed = Now - ArriveStartTime;
	const float ArriveTime = PlayerWideTweakables::TeleportArriveTime.Get();
	if (Elapsed >= ArriveTime)
	{
		EndTeleport();
		return;
	}
	if (Elapsed >= PlayerWideTweakables::TeleportArriveDelayUntilShowMesh.Get() && bHiddenForTeleport)
	{
		SetHiddenForTeleport(false);
	}
	const float ShowEffect = PlayerWideTweakables::TeleportArriveDelayUntilShowEffect.Get();
	if (Elapsed >= ShowEffect && TeleportPfx != nullptr)
	{
		const float Span = ArriveTime - ShowEffect;
		TeleportPfx->SetFloatParameter(TEXT("phase"), Span > 0.f ? FMath::Clamp((Elapsed - ShowEffect) / Span, 0.f, 1.f) : 1.f);
		if (!TeleportPfx->IsActive())
		{
			TeleportPfx->Activate();
			if (TeleportArrivalSoundEvent != nullptr)
			{
				Sounds->PostAkEvent(TeleportArrivalSoundEvent);
			}
		}
	}
}

// ---- The host's move

bool APlayerCharacter::ServerEndTeleport_Validate()
{
	return true;
}

void APlayerCharacter::ServerEndTeleport_Implementation()
{
	if (!bTeleporting || ArriveStartTime > 0.f)
	{
		if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerEndTeleport")) != nullptr)
		{
			CallRefusals.Log(*this, EPlayerCallRefusal::TeleportEnd, TEXT("ServerEndTeleport"), TEXT("no departure runs"));
		}
		return;
	}
	if (DepartStartTime >= 0.f)
	{
		// The host's copy still departs: its own rooms are not shown yet.
		bTeleportEndRequested = true;
		return;
	}
	MoveToFreeSpot();
}

void APlayerCharacter::MoveToFreeSpot()
{
	bTeleportEndRequested = false;
	UTeleporterHandler* Destination = CurrentTeleportDestination;
	if (!IsValid(Destination))
	{
		MulticastEndTeleport(FVector::ZeroVector);
		return;
	}
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	const float HalfHeight = Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 50.f;
	const FVector Spot = FindFreeSpot(TeleportDestinationSpot);
	TeleportTo(Spot + FVector(0.f, 0.f, HalfHeight + 1.f), FRotator::ZeroRotator, false, true);
	MulticastEndTeleport(Spot);
}

// The destination's own spot unless something stands on it; then the first free candidate of
// the rings round it, or the spot after all.
FVector APlayerCharacter::FindFreeSpot(const FVector& Location) const
{
	const UWorld* World = GetWorld();
	FCollisionQueryParams Params(FName(TEXT("TeleportFreeSpot")), false, this);
	const auto IsBlocked = [&](const FVector& Candidate) {
		FHitResult Hit;
		return World->LineTraceSingleByChannel(Hit, Candidate + FVector(0.f, 0.f, FreeSpotProbeHalfHeight), Candidate - FVector(0.f, 0.f, FreeSpotProbeHalfHeight),
			ECC_GameTraceChannel12, Params);
	};
	if (!IsBlocked(Location))
	{
		return Location;
	}
	for (const float Radius : FreeSpotRadii)
	{
		for (int32 Step = 0; Step < FreeSpotAngles; ++Step)
		{
			const float Angle = FMath::DegreesToRadians(Step * 45.f);
			const FVector Candidate(Location.X + FMath::Cos(Angle) * Radius, Location.Y + FMath::Sin(Angle) * Radius, Location.Z);
			if (!IsBlocked(Candidate))
			{
				return Candidate;
			}
		}
	}
	return Location;
}

void APlayerCharacter::MulticastEndTeleport_Implementation(FVector TargetLocation)
{
	if (bTeleporting)
	{
		ArriveAt(TargetLocation);
	}
}

void APlayerCharacter::ArriveAt(const FVector& TargetLocation)
{
	UTeleporterHandler* Destination = CurrentTeleportDestination;
	if (IsValid(TetherTeleporter) && IsTetherHandler(Destination))
	{
		TetherTeleporter->SetActorLocation(TargetLocation);
	}
	DepartStartTime = -1.f;
	ArriveStartTime = GetWorld()->GetTimeSeconds();
	CurrentPlayerStatus.bTeleportDeparting = false;
	CurrentPlayerStatus.bTeleportArriving = true;
	bRestoreStreamingFocus = true;
	if (IsValid(Destination))
	{
		Destination->OnCharacterArrival.Broadcast(this, CurrentTeleportOrigin);
	}
	ReplaceEffect(ArrivalEffect, false, IsValid(Destination) ? TeleportDestinationSpot : TargetLocation);
}

void APlayerCharacter::EndTeleport()
{
	bTeleportFromDevice = false;
	bTeleportEndRequested = false;
	bTeleporting = false;
	ArriveStartTime = -1.f;
	CurrentTeleportOrigin = nullptr;
	CurrentTeleportDestination = nullptr;
	CurrentPlayerStatus.bTeleportDeparting = false;
	CurrentPlayerStatus.bTeleportArriving = false;
	DestroyEffect();
	if (bHiddenForTeleport)
	{
		SetHiddenForTeleport(false);
	}
	if (IsLocallyControlled())
	{
		ReleaseLocalEffects();
	}
}

void APlayerCharacter::InterruptTeleport()
{
	if (CurrentTeleportOrigin != nullptr)
	{
		ArriveAt(CurrentTeleportOrigin->GetTeleportLocation());
	}
	if (bTeleporting)
	{
		EndTeleport();
	}
}

// ---- Effects

void APlayerCharacter::ReplaceEffect(FName Effect, bool bAutoActivate, const FVector& VacuumCenter)
{
	DestroyEffect();
	UKZWParticleComponent* Pfx = NewObject<UKZWParticleComponent>(this);
	Pfx->SetAutoActivate(bAutoActivate);
	Pfx->SetupAttachment(GetMesh());
	Pfx->SetEffectName(Effect);
	Pfx->SetSkeletalMeshComponent(TEXT("PlayerSkeletalMesh"), GetMesh());
	Pfx->SetFloatParameter(TEXT("phase"), 0.f);
	Pfx->SetVectorParameter(TEXT("vacuum_center"), VacuumCenter);
	Pfx->RegisterComponent();
	TeleportPfx = Pfx;
}

void APlayerCharacter::DestroyEffect()
{
	if (TeleportPfx != nullptr)
	{
		TeleportPfx->DestroyComponent();
		TeleportPfx = nullptr;
	}
}

void APlayerCharacter::SetHiddenForTeleport(bool bHidden)
{
	bHiddenForTeleport = bHidden;
	SetVisibility(!bHidden);
}

bool APlayerCharacter::IsTetherHandler(const UTeleporterHandler* Handler) const
{
	return Handler != nullptr && IsValid(TetherTeleporter) && TetherTeleporter->TeleporterHandler == Handler;
}

// ---- The engine's teleport, the safe location and the tether teleporter

bool APlayerCharacter::TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest, bool bNoCheck)
{
	const USceneComponent* Root = GetRootComponent();
	PreTeleportLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	PreTeleportRotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	const bool bTeleported = Super::TeleportTo(DestLocation, DestRotation, bIsATest, bNoCheck);
	const ULevelGenMapIngame* Map = bTeleported ? UBiomeManager::GetCurrentBiomeMap(this) : nullptr;
	if (Map != nullptr)
	{
		const int32 Room = Map->GetPositionRoomIndex(DestLocation, CurrentRoomIndex);
		const USusResSaveGame* Resume = Room == -1 && USuspendAndResume::IsResumingRestorePoint(this) ? USusResSaveGame::Get(this) : nullptr;
		if (IsValid(Resume))
		{
			// A resume point can put the player where no room is yet known (its room still
			// streaming in): the room saved with the point stands in, when the map has it.
			const int32 SavedRoom = Resume->SuspendAndResumeData.ProgressManagerData.CurrentPlayerRoomIndex;
			if (SavedRoom >= 0 && SavedRoom < Map->GetRoomCount())
			{
				EnteredRoom(SavedRoom);
			}
		}
		else if (Room != -1 && Room != CurrentRoomIndex)
		{
			EnteredRoom(Room);
		}
	}
	return bTeleported;
}

void APlayerCharacter::TeleportSucceeded(bool bIsATest)
{
	Super::TeleportSucceeded(bIsATest);
	if (bIsATest)
	{
		return;
	}
	const USceneComponent* Root = GetRootComponent();
	if (HasAuthority() && Root != nullptr)
	{
		SafeLocationComponent->SetSafeLocationAndRotation(Root->GetComponentLocation(), Root->GetComponentRotation());
	}
	// A client moves its own character, so the host's move reaches it as a transform; its moves
	// from the old place would otherwise keep it there.
	if (HasAuthority() && IsRemoteClient())
	{
		NetSetTransform(Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity);
	}
	OnPlayerTeleported.Broadcast(PreTeleportLocation, PreTeleportRotation);
}

bool APlayerCharacter::RestoreSafeLocation()
{
	if (!IsPlayerRoomReady())
	{
		return false;
	}
	const USusResSaveGame* SaveGame = UCorvainGameplayStatics::GetSusResSaveGame(this);
	if (ARoomOverseer::IsSingleRoomPIE(this) || !IsValid(SaveGame))
	{
		return true;
	}
	const FSafeLocationData& Safe = SaveGame->SuspendAndResumeData.PlayerStateData.SafeLocationData;
	TeleportTo(Safe.SafeLocation, Safe.SafeRotation, false, false);
	return true;
}

ATeleport* APlayerCharacter::CreateTetherTeleporter()
{
	UClass* Class = TetherTeleportClass.LoadSynchronous();
	if (Class == nullptr || !Class->IsChildOf(ATeleport::StaticClass()) || GetWorld() == nullptr)
	{
		return nullptr;
	}
	const USceneComponent* Root = GetRootComponent();
	const FTransform Transform = Root != nullptr ? FTransform(Root->GetComponentRotation(), Root->GetComponentLocation()) : GetActorTransform();
	TetherTeleporter = GetWorld()->SpawnActor<ATeleport>(Class, Transform, FActorSpawnParameters());
	return TetherTeleporter;
}
