/*
 * Works out one world location for the height fog and hands it to a fog modifier component that it
 * creates on demand. The tick and the handlers for room, tether and biome changes all end in
 * UpdateFog, which picks the biome's mode, finds the tracked point, lets the room replace it and
 * passes on the result. The current room index and the location override are kept between calls,
 * so each trigger works with the latest of both. The modifier must be active for an update to take
 * effect: shutting a biome down deactivates it and booting one activates it again.
 */
#include "CorvainFogManagerComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "ZRNFogModifierComponent.h"

UCorvainFogManagerComponent::UCorvainFogManagerComponent()
{
	bAutoActivate = true;
	PrimaryComponentTick.bCanEverTick = true;
	// Ticking starts with activation, which bAutoActivate asks for, and not before.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = 1.f / 15.f;
}

// The sources are looked up once, here; one that is missing is skipped and only its trigger is
// lost, as the tick goes on updating the fog. AddUniqueDynamic keeps a repeated BeginPlay from
// binding a handler twice.
void UCorvainFogManagerComponent::BeginPlay()
{
	Super::BeginPlay();
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &ThisClass::HandlePlayerRoomChanged);
	}
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::HandleBiomeStateChanged);
	}
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(this, 0));
	if (UPlayerTetheringComponent* Tethering = Controller != nullptr ? Controller->GetPlayerTetheringComponent() : nullptr)
	{
		Tethering->OnTetherStateChanged.AddUniqueDynamic(this, &ThisClass::OnPlayerTetherStateChanged);
	}
}

void UCorvainFogManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UpdateFog(CurrentRoomIndex);
}

void UCorvainFogManagerComponent::SetPlayerLocationOverride(FVector NewPlayerLocation)
{
	PlayerLocationOverride = NewPlayerLocation;
	bPlayerLocationOverride = true;
}

void UCorvainFogManagerComponent::ClearPlayerLocationOverride()
{
	PlayerLocationOverride = FVector::ZeroVector;
	bPlayerLocationOverride = false;
}

void UCorvainFogManagerComponent::HandleBiomeStateChanged(EBiome /*Biome*/, EBiomeState NewBiomeState)
{
	switch (NewBiomeState)
	{
		case EBiomeState::Booting:
			// A new biome shows its fog at once: no blend from the old one.
			CurrentRoomIndex = -1;
			// No room has index -1, so ApplyRoom leaves the point alone and nothing of the old
			// biome's rooms is used.
			UpdateFog(-1);
			// The modifier can still be missing here: UpdateFog returns before creating it when
			// the biome's mode is None.
			if (IsValid(FogModifierComp))
			{
				FogModifierComp->BlendDuration = 0.f;
				FogModifierComp->InterpSpeed = 0.f;
				FogModifierComp->ExponentialHeightFog.Reset(true);
				// The true forces the activation even on a modifier that is already active.
				FogModifierComp->Activate(true);
			}
			ClearPlayerLocationOverride();
			break;
		case EBiomeState::Running:
			if (IsValid(FogModifierComp))
			{
				// The console variables are copied at this moment, so a later change to them shows
				// when a biome next starts running.
				FogModifierComp->BlendDuration = LevelRuntimeConsoleVariables::CVarFogManagerBlendDuration.GetValueOnGameThread();
				FogModifierComp->InterpSpeed = LevelRuntimeConsoleVariables::CVarFogManagerInterpSpeed.GetValueOnGameThread();
				UpdateFog(CurrentRoomIndex);
				// The reset follows the update so that it happens with the new location already
				// set.
				FogModifierComp->ResetModifierInterpolation();
			}
			// Cleared last: the update above still uses a held location, and the next one follows
			// the player again.
			ClearPlayerLocationOverride();
			break;
		case EBiomeState::Shutdown:
			if (IsValid(FogModifierComp))
			{
				// While the modifier is inactive EnsureFogModifier returns false, so the ticks
				// that go on leave it untouched until the next boot.
				FogModifierComp->Deactivate();
			}
			break;
		default:
			break;
	}
}

void UCorvainFogManagerComponent::HandlePlayerRoomChanged(APlayerState* /*PlayerState*/, int32 NewRoomIndex, int32 /*OldRoomIndex*/)
{
	// Kept because the tick and the other handlers pass this index to UpdateFog again.
	CurrentRoomIndex = NewRoomIndex;
	UpdateFog(NewRoomIndex);
}

void UCorvainFogManagerComponent::OnPlayerTetherStateChanged(EPlayerTetheringState NewState, EPlayerTetheringReason /*Reason*/)
{
	if (NewState != EPlayerTetheringState::TeleportArrived)
	{
		return;
	}
	// Moves the fog to the landing place first, then resets the interpolation, so that the fog
	// does not drift over from where the player left.
	UpdateFog(CurrentRoomIndex);
	if (IsValid(FogModifierComp) && !ARoomOverseer::IsSingleRoomPIE(this))
	{
		FogModifierComp->ResetModifierInterpolation();
	}
}

// A locked transition wins over the current biome; without a biome manager the world's name is all
// there is to go by.
EBiome UCorvainFogManagerComponent::FindBiome() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes == nullptr)
	{
		return UBiomeManager::GuessBiomeFromWorldName(this);
	}
	// During a transition the fog already takes the destination's look.
	const UBiomeTransitionManager* Transitions = Biomes->GetBiomeTransitionManager();
	if (Transitions != nullptr && Transitions->IsTransitionLocked())
	{
		return Transitions->GetLockedTransition().Config->Biome;
	}
	return UBiomeManager::GuessCurrentBiome(this);
}

// Creates the modifier at the first need, with blending off until the biome runs. The result tells
// whether it is active, not whether it exists.
bool UCorvainFogManagerComponent::EnsureFogModifier()
{
	if (!IsValid(FogModifierComp))
	{
		FogModifierComp = NewObject<UZRNFogModifierComponent>(GetOwner(), TEXT("FogModifierComp"));
		FogModifierComp->BlendDuration = 0.f;
		FogModifierComp->InterpSpeed = 0.f;
		FogModifierComp->SetAutoActivate(true);
		FogModifierComp->RegisterComponent();
	}
	return FogModifierComp->IsActive();
}

void UCorvainFogManagerComponent::UpdateFog(int32 RoomIndex)
{
	const EBiome Biome = FindBiome();
	const ECorvainFogManagerMode* FoundMode = BiomeMode.Find(Biome);
	const ECorvainFogManagerMode Mode = FoundMode != nullptr ? *FoundMode : ECorvainFogManagerMode::None;
	UWorld* World = GetWorld();
	const bool bGameWorld = World != nullptr && World->IsGameWorld();
	// A biome missing from BiomeMode counts as None. This test comes before the override, so a
	// held location has no effect in such a biome. Worlds that are not game worlds go on, without
	// a tracked point.
	if (bGameWorld && Mode == ECorvainFogManagerMode::None)
	{
		if (IsValid(FogModifierComp))
		{
			FogModifierComp->SetPointTracking(false);
		}
		return;
	}
	if (!EnsureFogModifier())
	{
		return;
	}
	FVector Point = FVector::ZeroVector;
	const bool bValid = bGameWorld && FindTrackedPoint(Mode, Point);
	const float* FoundOffset = BiomePlayerOffset.Find(Biome);
	const float Offset = FoundOffset != nullptr ? *FoundOffset : 0.f;

	// NoHeight marks a result without a point and lies above ordinary doors, so that ApplyRoom can
	// accept any door lower than it.
	FVector Result(0.f, 0.f, NoHeight);
	if (bPlayerLocationOverride)
	{
		Result = PlayerLocationOverride;
	}
	else if (bValid)
	{
		Result = FVector(Point.X, Point.Y, Point.Z + Offset);
	}
	// Point is used even when it is not valid: a player in the air still gives the height from
	// which doors are searched.
	const float ReferenceZ = bPlayerLocationOverride ? PlayerLocationOverride.Z : Point.Z + Offset;
	Result = ApplyRoom(RoomIndex, Mode, Result, ReferenceZ);
	// The marker passes through ApplyRoom unchanged when nothing replaces it, so an exact
	// comparison finds it.
	if (Result.Z == NoHeight)
	{
		Result.Z = 0.f;
	}
	// The location is set before tracking is turned on, so tracking never starts from an old one.
	FogModifierComp->SetTrackedLocation(Result);
	FogModifierComp->SetPointTracking(true);
}

bool UCorvainFogManagerComponent::FindTrackedPoint(ECorvainFogManagerMode Mode, FVector& OutPoint)
{
	OutPoint = FVector::ZeroVector;
	const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (!IsValid(Controller) || !Controller->IsLocalController())
	{
		return false;
	}
	// The character and its safe location component are cached together and looked up again only
	// once the character is no longer valid.
	if (!IsValid(CachedPlayerCharacter))
	{
		CachedPlayerCharacter = Cast<ABasePlayerCharacter>(Controller->GetPawn());
		CachedSafeLocationComp = CachedPlayerCharacter != nullptr ? CachedPlayerCharacter->FindComponentByClass<USafeLocationComponent>() : nullptr;
	}
	// Without a player character the camera's place is tracked, whichever mode was asked for.
	if (CachedPlayerCharacter == nullptr)
	{
		const APlayerCameraManager* Camera = Controller->PlayerCameraManager;
		const USceneComponent* CameraRoot = Camera != nullptr ? Camera->GetRootComponent() : nullptr;
		OutPoint = CameraRoot != nullptr ? CameraRoot->GetComponentLocation() : FVector::ZeroVector;
		return true;
	}
	const USceneComponent* Root = CachedPlayerCharacter->GetRootComponent();
	const FVector RootLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	switch (Mode)
	{
		case ECorvainFogManagerMode::PlayerAndDoors:
		{
			const UCharacterMovementComponent* Movement = CachedPlayerCharacter->GetCharacterMovement();
			const bool bOnGround = Movement != nullptr && Movement->IsMovingOnGround();
			OutPoint = IsValid(CachedSafeLocationComp) && CachedSafeLocationComp->HasSafeLocation() ? CachedSafeLocationComp->GetSafeLocation() : RootLocation;
			// False while the player rises or falls, yet OutPoint stays filled in for the caller's
			// reference height.
			return bOnGround || FMath::Abs(CachedPlayerCharacter->GetVelocity().Z) <= 0.0001f;
		}
		case ECorvainFogManagerMode::Player:
			OutPoint = RootLocation;
			return true;
		default:
			return false;
	}
}

FVector UCorvainFogManagerComponent::ApplyRoom(int32 RoomIndex, ECorvainFogManagerMode Mode, const FVector& Result, float ReferenceZ) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const ULevelGenMap* MapData = Map != nullptr ? Map->MapData : nullptr;
	if (MapData == nullptr || !MapData->Rooms.IsValidIndex(RoomIndex) || MapData->Rooms[RoomIndex].Room == nullptr)
	{
		return Result;
	}
	const FLevelGenMapRoomInstance& Room = MapData->Rooms[RoomIndex];
	const ULevelGenRoomAttributes* Attributes = Room.Room->Attributes;
	// The anchor is given in the room's own space and wins over the mode, the player and an
	// override.
	if (IsValid(Attributes) && Attributes->bOverrideFogActorLocation)
	{
		return FVector(Room.RoomTrn.TransformPosition(Attributes->FogActorLocation));
	}
	if (Mode != ECorvainFogManagerMode::PlayerAndDoors)
	{
		return Result;
	}
	// The lowest door at or above the player: the fog stays under the way out.
	FVector Lowest = Result;
	for (const ULevelGenRoomDoor* Door : Room.Room->Doors)
	{
		if (Door == nullptr)
		{
			continue;
		}
		const FVector DoorLocation(Room.RoomTrn.TransformPosition(Door->Tranform.GetLocation()));
		// In the air, with a reference of 100 and doors at 50, 300 and 500, the door at 300 wins.
		// A valid point or an override already sits at the reference height, so no door can be
		// lower and it stays.
		if (DoorLocation.Z >= ReferenceZ && DoorLocation.Z < Lowest.Z)
		{
			Lowest = DoorLocation;
		}
	}
	return Lowest;
}
