// The player's questions: which machine it is on and whether it may act.
#include "Game/Player/PlayerCharacter.h"

#include "EngineUtils.h"

#include "AbilitySystemComponent.h"
#include "AkComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayTags.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Player/CorvainPlayerAIController.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacterNames.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "Game/Player/PlayerTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "KZWManagerComponent.h"

// ---- Whose character this is

bool APlayerCharacter::IsClient() const
{
	// Asks whether the character belongs to the client's player, with the same answer on both
	// machines. The host sees its partner's character as not local, so true; the client sees the
	// host's character as not local, so false. In single player the net mode is not NM_Client and
	// the character is local, so false.
	return GetNetMode() == NM_Client ? IsLocallyControlled() : !IsLocallyControlled();
}

// This and the next three combine the machine (client or not) with the control (local or not), so
// exactly one of them holds at a time. IsClient is true just when IsLocalClient or IsRemoteClient
// is.
bool APlayerCharacter::IsLocalClient() const
{
	return GetNetMode() == NM_Client && IsLocallyControlled();
}

bool APlayerCharacter::IsLocalHost() const
{
	// Any net mode but NM_Client counts as host, so this is also true for the player of a
	// single-player game.
	return GetNetMode() != NM_Client && IsLocallyControlled();
}

bool APlayerCharacter::IsRemoteClient() const
{
	return GetNetMode() != NM_Client && !IsLocallyControlled();
}

bool APlayerCharacter::IsRemoteHost() const
{
	return GetNetMode() == NM_Client && !IsLocallyControlled();
}

// ---- What it may do

bool APlayerCharacter::IsGameplayReady() const
{
	const ACorvainGameState* GameState = GetWorld() != nullptr ? Cast<ACorvainGameState>(GetWorld()->GetGameState()) : nullptr;
	// A world without this kind of game state counts as ready, so nothing that asks here is held
	// up for good in such a level.
	return GameState == nullptr || GameState->IsGameplayReady();
}

bool APlayerCharacter::IsAbleToAct() const
{
	// Needs HealthComponent to be set; it is read without a null check once the first two tests
	// pass.
	return IsGameplayReady() && !bCinematicMode && HealthComponent->IsAlive();
}

bool APlayerCharacter::IsActiveInGame() const
{
	// The cached controller and player state are asked for besides full possession, so this stays
	// false until both have been filled in.
	return HasActorBegunPlay() && !bWaitingForLevelGen && CachedController != nullptr && CachedPlayerState != nullptr && IsFullyPossessed();
}

bool APlayerCharacter::IsMovementInputAllowed() const
{
	if (!IsGameplayReady() || !InputEnabled() || EnumHasAnyFlags(GetControlFlags(), ECharacterControlFlags::DisableMovement))
	{
		return false;
	}
	const UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
	// Written as "not greater than zero" so that zero, negative values and NaN all block movement.
	// A missing attribute set blocks nothing.
	if ((Attributes != nullptr && !(Attributes->GetMovementMode() > 0.f)) || IsImmobilized())
	{
		return false;
	}
	// The host's character seen on the client has no controller here, and moves all the same.
	if (GetNetMode() == NM_Client && !IsLocallyControlled())
	{
		return true;
	}
	const ACorvainPlayerController* PlayerController = GetPlayerController();
	return PlayerController != nullptr && !PlayerController->IsMoveInputIgnored();
}

// Neither immobilization nor the movement attribute matters here, so a player held in place can
// still look around. There is also no exception for a character without a controller as in
// IsMovementInputAllowed: the host's character seen on the client gets false.
bool APlayerCharacter::IsAimInputAllowed() const
{
	if (!IsGameplayReady() || EnumHasAnyFlags(GetControlFlags(), ECharacterControlFlags::DisableRotation) || !InputEnabled())
	{
		return false;
	}
	const ACorvainPlayerController* PlayerController = GetPlayerController();
	return PlayerController != nullptr && !PlayerController->IsLookInputIgnored();
}

// One valid modifier with bNoShooting is enough to forbid firing. Readiness and cinematic mode are
// not asked here; a caller that cares must also ask IsAbleToAct.
bool APlayerCharacter::PlayerMayFireWeapon() const
{
	for (const UMetaModifierComponent* MetaModifier : MetaModifiersInternal)
	{
		if (IsValid(MetaModifier) && MetaModifier->bNoShooting)
		{
			return false;
		}
	}
	return !EnumHasAnyFlags(GetControlFlags(), ECharacterControlFlags::DisableWeaponUsage) && HealthComponent->IsAlive();
}

bool APlayerCharacter::CanFadeOutScreen() const
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (!IsValid(SaveGame))
	{
		return true;
	}
	// False just when the checkpoint is active and health is exactly at its adjusted maximum: 100
	// of 100 gives false, 99 of 100 gives true. With no save game the answer is true.
	return !(HealthComponent->Health == HealthComponent->AdjustedMaxHealth && SaveGame->IsCheckpointActive);
}

bool APlayerCharacter::IsImmobilized() const
{
	return HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Immobilized);
}

// ---- Small getters and setters

ECharacterControlFlags APlayerCharacter::GetControlFlags() const
{
	// The union of two sources: a restriction holds as long as either the character's own flags or
	// the animation's flags carry it, so clearing one source does not lift what the other still
	// sets.
	return static_cast<ECharacterControlFlags>(static_cast<uint8>(ControlFlags) | static_cast<uint8>(AnimationControlFlags));
}

bool APlayerCharacter::HasMatchingGameplayTag(FGameplayTag Tag) const
{
	// Parent tags match as well: a character that owns A.B answers true for A.
	return AbilitySystemComponent->HasMatchingGameplayTag(Tag);
}

bool APlayerCharacter::HasMatchingGameplayTagByName(FName Name) const
{
	// The name must be a registered tag; by default the engine raises an error for an unknown one.
	return HasMatchingGameplayTag(FGameplayTag::RequestGameplayTag(Name));
}

UHookShotTargetComponent* APlayerCharacter::GetActiveHookShotTargetComponent() const
{
	return HookShotAbilityComponent->ActiveHookShotTargetComponent;
}

bool APlayerCharacter::IsPointingAtLockableTarget() const
{
	return LockOnComponent->bIsPointingAtLockableTarget;
}

UPlayerAttributeSet* APlayerCharacter::GetPlayerAttributeSet() const
{
	// GetSet hands out a const pointer, hence the cast. The result is null while the ability
	// system has no such set, which is why the callers test it.
	return const_cast<UPlayerAttributeSet*>(AbilitySystemComponent->GetSet<UPlayerAttributeSet>());
}

float APlayerCharacter::GetGravityScaleAttribute() const
{
	const UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
	// Without attributes a factor of 1 leaves gravity as it is.
	return Attributes != nullptr ? Attributes->GetSmoothedGravityScale() : 1.f;
}

float APlayerCharacter::GetTerminalVelocity() const
{
	// The attribute wins over the movement component's own value, which is the fallback; with
	// neither, the answer is 0.
	if (const UPlayerAttributeSet* Attributes = GetPlayerAttributeSet())
	{
		return Attributes->GetSmoothedTerminalVelocity();
	}
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	return Movement != nullptr ? Movement->TerminalVelocity : 0.f;
}

bool APlayerCharacter::GetIsConsumableNominationActive() const
{
	const UPocketsComponent* Pockets = FindComponentByClass<UPocketsComponent>();
	return Pockets != nullptr && Pockets->bConsumableCollectionNominationActive;
}

// Takes no value: it copies bNoConsumableSwitchingActive to the pockets, so that field has to be
// set before the call.
void APlayerCharacter::SetNoConsumableSwitchingPrototypeActive()
{
	if (UPocketsComponent* Pockets = FindComponentByClass<UPocketsComponent>())
	{
		Pockets->bNoConsumableSwitching = bNoConsumableSwitchingActive;
	}
}

void APlayerCharacter::SetAimProfile(UAimProfileData* AimProfile)
{
	// Null means back to the default, so callers clear a profile by passing null.
	CurrentAimProfile = AimProfile != nullptr ? AimProfile : DefaultAimProfile;
}

bool APlayerCharacter::IsAutoPilotEnabled()
{
	// A single tweakable and no field of the character, so the setting holds for every player
	// character in this process.
	return PlayerTweakables::AiEnabled.Get();
}

void APlayerCharacter::SetAutoPilotEnabled(bool bEnabled)
{
	PlayerTweakables::AiEnabled.GetMutable() = bEnabled;
}

void APlayerCharacter::EnterFirstPersonState()
{
	bInFirstPerson = true;
	bFirstPersonReturn = true;
	// The engine does not call a rep notify on the server when C++ code changes the value there,
	// so it is called by hand; otherwise the server would miss the effects below.
	OnRep_InFirstPerson();
}

void APlayerCharacter::OnRep_InFirstPerson()
{
	// The character stops ticking for the whole first-person stay and starts again when the flag
	// is cleared.
	SetActorTickEnabled(!bInFirstPerson);
	// The first-person scene of this machine's player shows nobody else.
	if (HasBeenLocallyControlled() && GetWorld() != nullptr)
	{
		for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
		{
			if (*It != this)
			{
				It->SetLocalFirstPersonVisibility(!bInFirstPerson);
			}
		}
	}
	UHealthComponent* Health = GetHealthComponent();
	// One request for the whole stay, however often the state is applied.
	if (!HasAuthority() || bFirstPersonInvulnerable == bInFirstPerson)
	{
		return;
	}
	bFirstPersonInvulnerable = bInFirstPerson;
	if (bInFirstPerson)
	{
		Health->RequestInvulnerabilityEnable();
	}
	else
	{
		Health->RequestInvulnerabilityDisable();
	}
}

void APlayerCharacter::ResetTriggerStates(bool bResetValues)
{
	UpdateAimTrigger(-999.f);
	UpdateFireTrigger(-999.f);
}

void APlayerCharacter::SetClientMovementAuthority(bool bEnable)
{
	// Records the wish first, because ApplyMovementSettings is the step that follows it up.
	bClientAuthorityRequested = bEnable;
	ApplyMovementSettings();
}

void APlayerCharacter::DashHoldEnded()
{
	Super::DashHoldEnded();
}

// ---- Handlers bound at begin play

void APlayerCharacter::LevelReset()
{
	bIsDying = false;
	if (LocalLobbyDeviceSpawn.WillSpawn)
	{
		LocalLobbyDeviceSpawn.WillSpawn = false;
		LocalLobbyDeviceSpawn.LobbyDevice = nullptr;
	}
	// If the owning player's level has not been reported as complete, the character goes back to
	// waiting; UpdateLevelGenerationReady ends that wait.
	if (!bLevelFullyGeneratedOnClient)
	{
		SetWaitingForLevelGen(true);
	}
}

void APlayerCharacter::LockOnStateChanged(bool bIsLockedOn, bool bIsPointingAtTarget, ULockOnComponent* InLockOnComponent)
{
	if (!bIsLockedOn)
	{
		return;
	}
	StartAiming(false);
	if (bIsSprinting && PlayerMovementTweakables::SprintingCancelOnLockOn.Get())
	{
		// The wish goes together with the sprint, or a wish left standing could start the sprint
		// again during the lock-on.
		bWantsToSprint = false;
		bIsSprinting = false;
		OnSprintingChanged.Broadcast(false);
	}
}

void APlayerCharacter::Healed(float Amount, EHealType HealType)
{
	if (HealedAudioEvent != nullptr)
	{
		Sounds->PostAkEvent(HealedAudioEvent);
	}
}

// ---- Readiness and ground movement

bool APlayerCharacter::UpdateLevelGenerationReady()
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	// Just the machine that controls the character judges its own level. A missing game state
	// means not ready here, unlike in IsGameplayReady, where it counts as ready.
	if (!bLevelFullyGeneratedOnClient && IsLocallyControlled() && GameState != nullptr && GameState->IsGameplayReady())
	{
		bLevelFullyGeneratedOnClient = true;
		if (GetLocalRole() == ROLE_Authority)
		{
			ForceNetUpdate();
		}
		else
		{
			// Properties replicate from server to client and not back, so a client has to report
			// the flag by a call. The authority just asks for an early net update.
			ServerSetLevelFullyGeneratedOnClient(true);
		}
	}
	// True is returned only by the call that ends the wait; later calls return false, so a caller
	// can hang one-time work on it.
	if (bWaitingForLevelGen && bLevelFullyGeneratedOnClient)
	{
		SetWaitingForLevelGen(false);
		return true;
	}
	return false;
}

void APlayerCharacter::UpdateTargetGroundMovementType()
{
	EGroundMovementType Target = TargetGroundMovementType;
	// Input picks the target only while the current type is Running or below. Above that the old
	// target stays, unless one of the tags further down overrides it.
	if (static_cast<uint8>(GroundMovementType) <= static_cast<uint8>(EGroundMovementType::Running))
	{
		const float Magnitude = FVector2D(MovementInputWorldSpace.X, MovementInputWorldSpace.Y).Size();
		// Tested from the fastest down, since a strong input passes the lower border too. With
		// borders of, say, 0.8 and 0.4, an input of 0.9 runs, 0.5 jogs, 0.1 walks and 0 is idle.
		if (Magnitude >= PlayerMovementTweakables::InputBorderRun.Get().X)
		{
			Target = EGroundMovementType::Running;
		}
		else if (Magnitude >= PlayerMovementTweakables::InputBorderJog.Get().Y)
		{
			Target = EGroundMovementType::Jogging;
		}
		else
		{
			Target = Magnitude > 1e-8f ? EGroundMovementType::Walking : EGroundMovementType::Idle;
		}
	}
	// The tags override the input. MovementOff is tested first and wins over RunOff, which turns
	// every target but Idle into Walking, jogging included.
	if (HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_MovementOff))
	{
		Target = EGroundMovementType::Idle;
	}
	else if (Target != EGroundMovementType::Idle && HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_RunOff))
	{
		Target = EGroundMovementType::Walking;
	}
	if (Target == TargetGroundMovementType)
	{
		// An unchanged target leaves the delay and the timer alone; setting them on each call
		// would keep starting the wait afresh.
		return;
	}
	// The delay is chosen against the current type, not the old target: Running to Jogging takes
	// the lower delay, Walking to Jogging the higher one. A target that falls back to the current
	// type also takes the higher one. Idle comes first because it would otherwise count as lower.
	if (Target == EGroundMovementType::Idle)
	{
		GroundMovementTypeDelay = PlayerMovementTweakables::InputTimeToIdle.Get();
	}
	else if (static_cast<uint8>(Target) < static_cast<uint8>(GroundMovementType))
	{
		GroundMovementTypeDelay = PlayerMovementTweakables::InputTimeToLower.Get();
	}
	else
	{
		GroundMovementTypeDelay = PlayerMovementTweakables::InputTimeToHigher.Get();
	}
	GroundMovementTypeTimer = -1.f;
	TargetGroundMovementType = Target;
}

void APlayerCharacter::ApplyGroundMovementType(EGroundMovementType NewType)
{
	if (NewType == GroundMovementType)
	{
		return;
	}
	const EGroundMovementType OldType = GroundMovementType;
	GroundMovementType = NewType;
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		// Both braking values are zero in every moving type and come back only in Idle, from the
		// debug tweakables if those are active.
		if (NewType != EGroundMovementType::Idle)
		{
			Movement->BrakingDecelerationWalking = 0.f;
			Movement->BrakingFrictionFactor = 0.f;
		}
		else if (PlayerMovementTweakables::MovDebugActive.Get())
		{
			Movement->BrakingDecelerationWalking = PlayerMovementTweakables::MovDebugIdleBrakingDeceleration.Get();
			Movement->BrakingFrictionFactor = PlayerMovementTweakables::MovDebugBrakingFrictionScale.Get();
		}
		else
		{
			Movement->BrakingDecelerationWalking = PlayerMovementTweakables::IdleBrakingDeceleration.Get();
			Movement->BrakingFrictionFactor = PlayerMovementTweakables::BrakingFrictionScale.Get();
		}
	}
	bHasGroundMovementInput = NewType != EGroundMovementType::Idle;
	// Sent after the type, the braking and the input flag are set, so listeners that read the
	// character see the new state; the old type is available only as the argument.
	OnGroundMovementChanged.Broadcast(NewType, OldType);
}

// ---- The mesh as a particle resource

void APlayerCharacter::SetMeshResourceEnabled(bool bEnable)
{
	UKZWResourceManager* ResourceManager = UKZWResourceManager::GetInstance(this);
	if (ResourceManager == nullptr)
	{
		// Without a manager nothing changes and no event is sent.
		return;
	}
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (!bEnable)
	{
		// A valid handle means a registration is in place, so switching off twice unregisters
		// once.
		if (MeshResourceHandle.IsValid())
		{
			ResourceManager->UnregisterSkeletalMeshResource(MeshResourceName, MeshResourceHandle);
			MeshResourceHandle.Invalidate();
			MeshResourceName = NAME_None;
		}
	}
	else
	{
		FName Name = NAME_None;
		// A character that was ever controlled here keeps the player's resource name. Others get a
		// name only if the console variable allows it; with NAME_None no registration is made.
		if (bHasBeenLocallyControlled || IsLocallyControlled())
		{
			Name = PlayerCharacterNames::PlayerSkeletalMeshResource;
		}
		else if (PlayerConsoleVariables::CVarRegisterKzwSkeletalMeshForRemote.GetValueOnGameThread())
		{
			Name = PlayerConsoleVariables::CVarRegisterKzwSkeletalMeshForRemoteSameAsLocal.GetValueOnGameThread() ? PlayerCharacterNames::PlayerSkeletalMeshResource
																											 : PlayerCharacterNames::PlayerSkeletalMeshRemoteResource;
		}
		if (Name != NAME_None)
		{
			// The nested call runs to its end, so listeners get false for the old registration
			// before they get true for the new one.
			if (MeshResourceHandle.IsValid())
			{
				// The old registration goes under the name it was made with.
				SetMeshResourceEnabled(false);
			}
			MeshResourceHandle = ResourceManager->RegisterSkeletalMeshResource(Name, CharacterMesh);
			MeshResourceName = Name;
		}
	}
	if (PlayerConsoleVariables::CVarRefreshAllKZWCompsUsingPlayerMesh.GetValueOnAnyThread())
	{
		if (UKZWManagerComponent* ParticleManager = UKZWManagerComponent::TryGetInstance(this))
		{
			if (bEnable)
			{
				ParticleManager->RefreshSkeletalMeshOfComponentsUsingMesh(CharacterMesh);
			}
			else
			{
				ParticleManager->DeactivateComponentsUsingMesh(CharacterMesh);
			}
		}
	}
	MeshResourceEnabled.Broadcast(bEnable);
}

// ---- Camera and view

void APlayerCharacter::GetCameraTransform(FVector& Location, FRotator& Rotation) const
{
	// The same choice of camera that PerformPing makes, so the ping ray agrees with what this
	// reports.
	if (IsLocallyControlled())
	{
		Location = LocalCameraLocation;
		Rotation = LocalCameraRotation;
		return;
	}
	Location = RemoteCameraLocation;
	Rotation = RemoteCameraRotation;
}

UObject* APlayerCharacter::GetControllerViewObject() const
{
	const APlayerController* PlayerController = Cast<APlayerController>(GetController());
	// An AI controller that plays for the player passes on the player controller it holds, so the
	// view is still that player's camera manager. Null if there is no player controller at all.
	if (const ACorvainPlayerAIController* AIController = Cast<ACorvainPlayerAIController>(GetController()))
	{
		PlayerController = AIController->GetPlayerController();
	}
	return PlayerController != nullptr ? PlayerController->PlayerCameraManager : nullptr;
}

UAltFireComponent* APlayerCharacter::GetAltFireComponent() const
{
	return FindComponentByClass<UAltFireComponent>();
}

FName APlayerCharacter::GetSkeletalMeshResourceName() const
{
	// A fixed name, independent of MeshResourceName, so it is the same whether or not the mesh is
	// registered.
	return PlayerCharacterNames::PlayerSkeletalMesh;
}

bool APlayerCharacter::CanUseFocusedHookShotTarget() const
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	// Only walking and falling allow a hook shot; in any other movement mode, such as swimming or
	// flying, the answer is false.
	if (!IsAbleToActAndMove() || Movement == nullptr || (Movement->MovementMode != MOVE_Walking && Movement->MovementMode != MOVE_Falling))
	{
		return false;
	}
	const UInteractionManagerComponent* Interaction = GetInteractionManager(false);
	// The cast gives null for no focus and for a focus of another kind, so both answer false.
	return Interaction != nullptr && IsValid(Cast<UHookShotTargetComponent>(Interaction->FocusedInteractable));
}
