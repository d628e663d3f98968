#include "Game/Player/PlayerCharacter.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/DeathHandlerComponent.h"
#include "AkComponent.h"
#include "ActorControllerComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/SuckerComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "Game/Components/POIProximitySensorComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/PlayerSoftCollisionComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/PlayerReviveComponent.h"
#include "Game/Components/RuntimePlayerRoomKillZ.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacterNames.h"
#include "Game/Player/PlayerTweakables.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Navigation/PathFollowingComponent.h"
#include "Perception/AIPerceptionStimuliSourceComponent.h"
#include "TimeDilationComponent.h"
#include "UI/Map/MinimapObject.h"
#include "ZRNMPDefs.h"

namespace
{
	const FName SoftCollisionSubobjectName(TEXT("SoftCollisionComponent"));
	// The player's sounds reflect off the walls near it through this bus.
	const TCHAR* const PlayerEarlyReflectionsBus = TEXT("REFLECTIONS");
	// Net update preset of the player characters in the in-house table.
	constexpr int32 PlayerNetUpdatePreset = 2;
}

// The constructor's steps, with the character's private state at hand.
struct FPlayerConstructionSteps
{
	static void ApplySettings(APlayerCharacter& Player);
	static void CreateComponents(APlayerCharacter& Player);
};

APlayerCharacter::APlayerCharacter()
	: APlayerCharacter(FObjectInitializer::Get())
{
}

APlayerCharacter::APlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UPlayerSoftCollisionComponent>(SoftCollisionSubobjectName))
{
	StuckCountdown = DelayStuckRespawn;
	FPlayerConstructionSteps::ApplySettings(*this);
	FPlayerConstructionSteps::CreateComponents(*this);
	Tags.Add(PlayerCharacterNames::PersistentTag);
	Tags.Add(PlayerCharacterNames::PlayerTag);
	PrimaryActorTick.bCanEverTick = true;
	NetUpdateFrequency = ZRNMPDefs_GetNetUpdateFrequency(PlayerNetUpdatePreset);
	MinNetUpdateFrequency = ZRNMPDefs_GetMinNetUpdateFrequency(PlayerNetUpdatePreset);
}

void FPlayerConstructionSteps::ApplySettings(APlayerCharacter& Player)
{
	if (UCapsuleComponent* Capsule = Player.GetCapsuleComponent())
	{
		// Nothing stands on a player: its top is never a floor.
		Capsule->SetGenerateOverlapEvents(true);
		Capsule->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.f));
	}
	// The player's soft shape is its capsule: enemies' wider shapes reach it, while two players,
	// whose capsules block each other, never push (each peer moves its own player by prediction).
	Player.SoftCollisionMargin = 0.f;
	if (Player.HealthComponent != nullptr)
	{
		Player.HealthComponent->bIntegerHealth = true;
		Player.HealthComponent->bQueueHitReactions = true;
		Player.HealthComponent->MinimumMaxHealth = 1.f;
		Player.HealthComponent->AcceptedDamageTarget = static_cast<uint8>(EDamageTarget::Player);
	}
	Player.bUseControllerRotationYaw = false;
	Player.SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
}

void FPlayerConstructionSteps::CreateComponents(APlayerCharacter& Player)
{
	USceneComponent* Root = Player.GetRootComponent();
	Player.LockOnComponent = Player.CreateDefaultSubobject<ULockOnComponent>(TEXT("LockOnComponent"));
	// The gun's alternate fire; inert until the gun reports a trait.
	Player.CreateDefaultSubobject<UAltFireComponent>(TEXT("AltFire"));
	Player.Inventory = Player.CreateDefaultSubobject<UInventory>(TEXT("Inventory"));
	Player.DashAbilityComponent = Player.CreateDefaultSubobject<UDashAbilityComponent>(TEXT("DashAbilityComponent"));
	Player.DashAbilityComponent->SetupAttachment(Root);
	Player.HookShotAbilityComponent = Player.CreateDefaultSubobject<UHookShotAbilityComponent>(TEXT("HookShotAbilityComponent"));
	Player.AIPerceptionStimuliSource = Player.CreateDefaultSubobject<UAIPerceptionStimuliSourceComponent>(TEXT("AIPerceptionStimuliSource"));
	Player.MinimapObject = Player.CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	Player.MinimapObject->SetupAttachment(Root);
	Player.MinimapObject->ObjectType = EMinimapObjectType::Player;
	Player.MinimapObject->MaxTrailCount = 50;
	Player.PlayerSanity = Player.CreateDefaultSubobject<UPlayerSanityComponent>(TEXT("PlayerSanityComponent"));
	Player.ProficiencyComponent = Player.CreateDefaultSubobject<UProficiencyComponent>(TEXT("ProficiencyComponent"));
	Player.AbilitySystemComponent = Player.CreateDefaultSubobject<UPlayerAbilitySystemComponent>(TEXT("AbilitySystem"));
	Player.DamageTargetListenerComponent = Player.CreateDefaultSubobject<UDamageTargetListenerComponent>(TEXT("DamageTargetListener"));
	Player.AdrenalineComponent = Player.CreateDefaultSubobject<UAdrenalineComponent>(TEXT("Adrenaline"));

	Player.Sounds = Player.CreateDefaultSubobject<UAkComponent>(TEXT("Sounds"));
	Player.Sounds->SetupAttachment(Root);
	Player.Sounds->EarlyReflectionAuxBusName = PlayerEarlyReflectionsBus;
	// The player's early reflections stand in for the room's reverb.
	Player.Sounds->bUseReverbVolumes = false;
	Player.TimeDilationComponent = Player.CreateDefaultSubobject<UTimeDilationComponent>(TEXT("TimeDilationComponent"));
	Player.TimeDilationComponent->AddTimeDilationName(PlayerCharacterNames::PlayerTimeDilation);
	Player.TimeDilationComponent->AddTimeDilationName(PlayerCharacterNames::MetaModifier);
	Player.ActorControllerComponent = Player.CreateDefaultSubobject<UActorControllerComponent>(TEXT("ActorController"));
	Player.SafeLocationComponent = Player.CreateDefaultSubobject<USafeLocationComponent>(TEXT("SafeLocation"));
	// The room kill plane, with the player's own defaults: it works in every biome of a run.
	URuntimePlayerRoomKillZ* KillPlane = Player.CreateDefaultSubobject<URuntimePlayerRoomKillZ>(TEXT("RuntimePlayerRoomKillZ"));
	// Every biome bit but NoBiome's (bit 0): AlienForest (1) to TimelessTower_Open (14).
	KillPlane->ActiveInBiomes = 0x7FFE;
	Player.CreateDefaultSubobject<UPlayerFellOutOfWorldComponent>(TEXT("FellOutOfWorld"));
	Player.CreateDefaultSubobject<UPlayerReviveComponent>(TEXT("Revive"));
	Player.MaxHealthUpgrade = Player.CreateDefaultSubobject<USimpleAttributeComponent>(TEXT("MaxHealthUpgrade"));
	Player.AIPathFollowingComponent = Player.CreateDefaultSubobject<UPathFollowingComponent>(TEXT("AIPathFollowingComponent"));
	Player.AIPathFollowingComponent->OnRequestFinished.AddWeakLambda(&Player, [Self = &Player](FAIRequestID RequestID, const FPathFollowingResult& Result) {
		Self->OnAIMoveFinished(RequestID, Result);
	});
	// A finished auto-pilot move stops the character where it arrived.
	Player.AIPathFollowingComponent->bStopMovementOnFinish = true;
	// Path moves arrive as input (the movement hands them to AddAIPathMoveInput), so that they
	// travel to the host as the player's own moves do: a requested velocity would stay on a client.
	if (UCharacterMovementComponent* Movement = Player.GetCharacterMovement())
	{
		Movement->bUseAccelerationForPaths = true;
	}
	Player.ExtraLifeComponent = Player.CreateDefaultSubobject<UExtraLifeComponent>(TEXT("ExtraLife"));
	Player.CreateDefaultSubobject<UDeathSystemComponent>(TEXT("DeathSystem"));
	Player.CreateDefaultSubobject<UPOIProximitySensorComponent>(TEXT("POIProximitySensor"));
	Player.CreateDefaultSubobject<UMultiplayerRankComponent>(TEXT("MultiplayerRank"));
	Player.CreateDefaultSubobject<UMultiplayerRewardsComponent>(TEXT("MultiplayerRewards"));
	Player.TeleportStreamFocus = Player.CreateDefaultSubobject<ULevelGenStreamingFocus>(TEXT("TeleportStreamFocus"));
	Player.bCinematicMode = false;
	Player.bShouldEnvironmentScan = true;

	Player.PersistentDataComponent = Player.CreateDefaultSubobject<UCorvainPersistentDataComponent>(TEXT("PersistentData"));
	Player.LootSpawner = Player.CreateDefaultSubobject<ULootSpawnerComponent>(TEXT("LootSpawner"));
	Player.Sucker = Player.CreateDefaultSubobject<USuckerComponent>(TEXT("Sucker"));
	Player.Sucker->SetupAttachment(Player.GetRootComponent());
}

UAbilitySystemComponent* APlayerCharacter::GetAbilitySystemComponent() const
{
	return AbilitySystemComponent;
}

void APlayerCharacter::PostInitializeComponents()
{
	if (const USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		MeshInitialTransform = CharacterMesh->GetRelativeTransform();
		MeshBaseRelativeLocation = CharacterMesh->GetRelativeLocation();
	}
	UAimProfileData* Chosen = PlayerTweakables::AimingUseOverrideProfile.Get() ? OverrideAimProfile : DefaultAimProfile;
	CurrentAimProfile = Chosen != nullptr ? Chosen : DefaultAimProfile;
	Super::PostInitializeComponents();
}

// ---- Services of the run flow and the statics

void APlayerCharacter::SetupLobbyDeviceSpawn(bool bUseDevice, ASocialLobbyDevice* Device)
{
	if (!HasAuthority() || (LocalLobbyDeviceSpawn.WillSpawn && !bUseDevice))
	{
		return;
	}
	ReplicatedLobbyDeviceSpawn.LobbyDevice = Device;
	// The device is known by the name of the level it was placed in (the level's map).
	const ULevel* DeviceLevel = Device != nullptr ? Device->GetLevel() : nullptr;
	ReplicatedLobbyDeviceSpawn.DeviceId = DeviceLevel != nullptr && DeviceLevel->GetOuter() != nullptr ? DeviceLevel->GetOuter()->GetName() : FString();
	ReplicatedLobbyDeviceSpawn.WillSpawn = bUseDevice;
	LocalLobbyDeviceSpawn = ReplicatedLobbyDeviceSpawn;
	ForceNetUpdate();
}

void APlayerCharacter::HandleHealthDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (ACorvainPlayerState* CorvainPlayerState = GetPlayerState<ACorvainPlayerState>())
	{
		// Kept before the host hears of it: the death statistics it sends read the event.
		CorvainPlayerState->SetLastCharacterDeath(GetActorLocation(), DamageEvent);
		if (HasAuthority())
		{
			CorvainPlayerState->ServerOnCharacterDeath(GetActorLocation());
		}
	}
}

bool APlayerCharacter::IsFloorReady() const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	const FVector Origin = GetActorLocation();
	FCollisionQueryParams Params(TEXT("IsFloorReady"), false, this);
	FHitResult Hit;
	return World->LineTraceSingleByChannel(Hit, Origin + FVector(0.f, 0.f, 500.f), Origin - FVector(0.f, 0.f, 2500.f), ECC_WorldStatic, Params);
}

void APlayerCharacter::FreezePlayer(bool bFreeze)
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement == nullptr)
	{
		return;
	}
	// A frozen character stands still on purpose: the stuck check leaves it alone.
	bPlayerFrozen = bFreeze;
	EnableStuckCheck = !bFreeze;
	Movement->SetMovementMode(bFreeze ? MOVE_None : MOVE_Walking);
}
