#include "Game/Components/AltFireComponent.h"

#include "Components/InputComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/WeaponClip.h"
#include "GameFramework/PlayerController.h"
#include "GameplayEffect.h"
#include "Kismet/GameplayStatics.h"
#include "TimeDilationManagerComponent.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogAltFire, Log, All);

const FName UAltFireComponent::AltFire_InputActionName(TEXT("AltFire"));

namespace AltFireImpl
{
	// A clamp that meets a value that is not a number gives 0.
	float SafeClamp(float Value, float Min, float Max)
	{
		return FMath::IsNaN(Value) ? 0.f : FMath::Clamp(Value, Min, Max);
	}

	bool IsEffectClass(const TSubclassOf<UGameplayEffect>& EffectClass)
	{
		return EffectClass.Get() != nullptr && EffectClass->IsChildOf(UGameplayEffect::StaticClass());
	}

	bool IsTimerRunning(const UWorld* World, const FTimerHandle& Handle)
	{
		return World != nullptr && World->GetTimerManager().TimerExists(Handle) && !World->GetTimerManager().IsTimerPaused(Handle);
	}
}

UAltFireComponent::UAltFireComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	SetIsReplicatedByDefault(true);
}

UAltFireComponent::UAltFireComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	SetIsReplicatedByDefault(true);
}

// ---- Life cycle

void UAltFireComponent::BeginPlay()
{
	Super::BeginPlay();
	if (!bSettingsApplied)
	{
		CurrentSettings = DefaultSettings;
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->OnSaveGameModified.AddUniqueDynamic(this, &UAltFireComponent::ReadSettingsFromSaveGame);
		ReadSettingsFromSaveGame(SaveGame);
	}
	OwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	if (OwnerPlayer != nullptr && !OwnerPlayer->IsActorBeingDestroyed())
	{
		OwnerPlayer->OnAimTriggerStateChanged.AddUniqueDynamic(this, &UAltFireComponent::OnAimTriggerStateChanged);
		OwnerPlayer->OnMainWeaponChanged.AddUniqueDynamic(this, &UAltFireComponent::OnPlayerMainWeaponChanged);
		OwnerPlayer->TryAltFireToggleExit.AddUniqueDynamic(this, &UAltFireComponent::OnAltFireToggleHelperExit);
		OwnerFocusAim = OwnerPlayer->FindComponentByClass<UFocusAimComponent>();
	}
}

void UAltFireComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (IsValid(OwnerPlayer))
	{
		OwnerPlayer->OnAimTriggerStateChanged.RemoveDynamic(this, &UAltFireComponent::OnAimTriggerStateChanged);
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->OnSaveGameModified.RemoveDynamic(this, &UAltFireComponent::ReadSettingsFromSaveGame);
	}
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(AltFireEffectHandle);
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(CooldownEffectHandle);
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(ExitEffectHandle);
	bCooldownEffectApplied = false;
	// A slow-down of this component's ends with it, so the world never stays slowed.
	if (UTimeDilationManagerComponent* Manager = TimeDilationId != -1 ? UTimeDilationManagerComponent::TryGetInstance(this) : nullptr)
	{
		Manager->PopTimeDilation(TimeDilationId);
	}
	TimeDilationId = -1;
	Super::EndPlay(EndPlayReason);
}

void UAltFireComponent::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	if (PlayerInputComponent == nullptr)
	{
		return;
	}
	PlayerInputComponent->BindAction(AltFire_InputActionName, IE_Pressed, this, &UAltFireComponent::OnAltFireButtonPressed);
	PlayerInputComponent->BindAction(AltFire_InputActionName, IE_Released, this, &UAltFireComponent::OnAltFireButtonReleased);
}

APlayerCharacter* UAltFireComponent::GetLivePlayer() const
{
	return IsValid(OwnerPlayer) && !OwnerPlayer->IsActorBeingDestroyed() ? OwnerPlayer : nullptr;
}

// ---- Queries

bool UAltFireComponent::IsAltFireModePossible() const
{
	const APlayerCharacter* Player = GetLivePlayer();
	if (Player == nullptr || !Player->IsCombatAllowed() || Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_AltFireOff) ||
		Player->IsInCinematicMode() || IsAltFireBlockedByMetaModifier())
	{
		return false;
	}
	APlayerGun* Gun = Player->GetSelectedGun();
	if (!IsValid(Gun) || Gun->GetTraitCount() <= 0)
	{
		return false;
	}
	UWeaponClip* Clip = Gun->FindComponentByClass<UWeaponClip>();
	return Clip == nullptr || !Clip->IsReloading();
}

bool UAltFireComponent::IsAltFireBlockedByMetaModifier() const
{
	const APlayerCharacter* Player = GetLivePlayer();
	if (Player == nullptr)
	{
		return false;
	}
	for (const UMetaModifierComponent* MetaModifier : Player->GetMetaModifiers())
	{
		if (IsValid(MetaModifier) && MetaModifier->bBlocksAltFire)
		{
			return true;
		}
	}
	return false;
}

float UAltFireComponent::GetCooldownMax(bool bApplyModifiers) const
{
	float Length = 0.f;
	switch (CurrentSettings.CostType)
	{
	case EAltFireCostTypes::Cooldown:
		Length = CurrentSettings.Cooldown;
		break;
	case EAltFireCostTypes::Fuel:
		Length = CurrentSettings.FuelAmount / FMath::Max(CurrentSettings.FuelFillSpeed, 1e-8f);
		break;
	case EAltFireCostTypes::Ammo:
		Length = CurrentSettings.MaxAmmo / FMath::Max(CurrentSettings.AmmoFillSpeed, 1e-8f);
		break;
	}
	const APlayerCharacter* Player = bApplyModifiers ? GetLivePlayer() : nullptr;
	if (Player != nullptr)
	{
		for (const UMetaModifierComponent* MetaModifier : Player->GetMetaModifiers())
		{
			Length += IsValid(MetaModifier) ? MetaModifier->AltFireCooldownAdditive : 0.f;
		}
	}
	return Length;
}

float UAltFireComponent::GetFillSpeedModifier() const
{
	const float Modified = GetCooldownMax(true);
	return Modified > 0.f ? GetCooldownMax(false) / Modified : 1000.f;
}

bool UAltFireComponent::IsOnCooldown() const
{
	switch (CurrentSettings.CostType)
	{
	case EAltFireCostTypes::Cooldown:
		return AltFireImpl::IsTimerRunning(GetWorld(), CooldownTimerHandle);
	case EAltFireCostTypes::Fuel:
		return FuelState == EFuelState::Filling;
	case EAltFireCostTypes::Ammo:
		return CurrentAmmo < 1.f;
	}
	return false;
}

float UAltFireComponent::GetReadyPct() const
{
	switch (CurrentSettings.CostType)
	{
	case EAltFireCostTypes::Cooldown:
	{
		const float Max = GetCooldownMax(true);
		const UWorld* World = GetWorld();
		return IsOnCooldown() && Max > 0.f && World != nullptr ? 1.f - World->GetTimerManager().GetTimerRemaining(CooldownTimerHandle) / Max : 1.f;
	}
	case EAltFireCostTypes::Fuel:
		return FuelState != EFuelState::Ready && CurrentSettings.FuelAmount > 0.f ? CurrentFuel / CurrentSettings.FuelAmount : 1.f;
	case EAltFireCostTypes::Ammo:
		return CurrentSettings.MaxAmmo > 0.f ? CurrentAmmo / CurrentSettings.MaxAmmo : 1.f;
	}
	return 0.f;
}

float UAltFireComponent::GetFuelPct() const
{
	return CurrentSettings.FuelAmount > 0.f ? CurrentFuel / CurrentSettings.FuelAmount : 0.f;
}

// ---- The mode

void UAltFireComponent::ActivateAltFireMode()
{
	bAltFireModeActive = true;
	bShotFired = false;
	if (AltFireImpl::IsEffectClass(CurrentSettings.AltFireGameplayEffect) && GetLivePlayer() != nullptr)
	{
		AltFireEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(OwnerPlayer, CurrentSettings.AltFireGameplayEffect, EGameplayEffectStackType::DefaultStack);
	}
	SetIsTimeDilationActive(true);
	if (IsValid(OwnerFocusAim))
	{
		OwnerFocusAim->RequestFocusAimOverride(true);
	}
	OnAltFireActiveChanged.Broadcast(true);
}

void UAltFireComponent::DeactivateAltFireMode(bool bUsedAltFire)
{
	bAltFireModeActive = false;
	PopAltFireEffect();
	StopAltFire();
	OnAltFireActiveChanged.Broadcast(false);
	SetIsTimeDilationActive(false);
	if (IsValid(OwnerFocusAim))
	{
		OwnerFocusAim->RequestFocusAimOverride(false);
	}
	UWorld* World = GetWorld();
	if (bUsedAltFire && CurrentSettings.ExitDuration > 0.f && GetLivePlayer() != nullptr && AltFireImpl::IsEffectClass(CurrentSettings.ExitGameplayEffect) && World != nullptr)
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(ExitEffectHandle);
		ExitEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(OwnerPlayer, CurrentSettings.ExitGameplayEffect, EGameplayEffectStackType::DefaultStack);
		World->GetTimerManager().SetTimer(ExitEffectTimerHandle, this, &UAltFireComponent::PopExitEffect, CurrentSettings.ExitDuration, false);
	}
}

/*
 * Every peer pushed the mode's effect on its own copy of the pawn when it entered the mode. The
 * owning machine pops through the host, which pops the owner's handle on every peer; the other
 * peers only forget theirs, so no copy is popped twice. Without a relay (single play without
 * one) the handle is popped here.
 */
void UAltFireComponent::PopAltFireEffect()
{
	if (!UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(AltFireEffectHandle))
	{
		AltFireEffectHandle = FCorvainGameplayEffectHandle();
		return;
	}
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this);
	if (Relay == nullptr)
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(AltFireEffectHandle);
		return;
	}
	if (IsValid(OwnerPlayer) && OwnerPlayer->IsLocallyControlled())
	{
		Relay->ServerPopgameplayEffects(AltFireEffectHandle);
	}
	AltFireEffectHandle = FCorvainGameplayEffectHandle();
}

bool UAltFireComponent::TakeEffectHandleForPop(const FCorvainGameplayEffectHandle& Handle)
{
	if (!UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(AltFireEffectHandle) || AltFireEffectHandle.AbilityActor != Handle.AbilityActor ||
		AltFireEffectHandle.EffectClasses != Handle.EffectClasses)
	{
		return false;
	}
	AltFireEffectHandle = FCorvainGameplayEffectHandle();
	return true;
}

void UAltFireComponent::PopExitEffect()
{
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(ExitEffectHandle);
}

bool UAltFireComponent::TryActivateAltFireMode()
{
	if (!bWantsToAltFireMode || bAltFireModeActive || !IsAltFireModePossible() || (IsOnCooldown() && bDisallowModeIfCantFire))
	{
		return false;
	}
	ServerActivateAltFireMode();
	ActivateAltFireMode();
	return true;
}

void UAltFireComponent::TryDeactivateAltFireMode(bool bUsedAltFire)
{
	if (!bAltFireModeActive)
	{
		return;
	}
	DeactivateAltFireMode(bUsedAltFire);
	ServerDeactivateAltFireMode(bUsedAltFire);
}

void UAltFireComponent::ActivateIfAllowed()
{
	if (!bAltFireModeActive && IsAltFireModePossible() && (!IsOnCooldown() || !bDisallowModeIfCantFire))
	{
		ServerActivateAltFireMode();
		ActivateAltFireMode();
	}
}

void UAltFireComponent::ManualDeactivateAltFireMode()
{
	bWantsToAltFireMode = false;
	DeactivateIfActive();
}

void UAltFireComponent::OnPlayerMainWeaponChanged(APlayerGun* NewGun, APlayerGun* OldGun)
{
	ManualDeactivateAltFireMode();
}

// ---- Replication of the mode

/*
 * The host's own pawn calls before it enters the mode and after it left it, so its own calls
 * change nothing here but a repeated activation. A peer's copy here follows the multicasts: it
 * enters only when the mode is possible for it and not active yet, and leaves only while active.
 */
bool UAltFireComponent::AcceptsServerCall(bool bActivate)
{
	// The engine takes a peer's server call only for the peer's own pawn; any other call is the
	// host's own.
	const APlayerController* Controller = IsValid(OwnerPlayer) ? Cast<APlayerController>(OwnerPlayer->GetController()) : nullptr;
	const bool bOwnCall = Controller == nullptr || Controller->IsLocalController();
	const TCHAR* Why = nullptr;
	if (bActivate && bAltFireModeActive)
	{
		Why = TEXT("the mode is active already");
	}
	else if (bActivate && !bOwnCall && !IsAltFireModePossible())
	{
		Why = TEXT("the mode is not possible for the pawn");
	}
	else if (!bActivate && !bOwnCall && !bAltFireModeActive)
	{
		Why = TEXT("the mode is not active");
	}
	if (Why == nullptr)
	{
		return true;
	}
	int32 HeldBack = 0;
	if (RefusedCallWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
	{
		UE_LOG(LogAltFire, Warning, TEXT("%s refused %s: %s (%d more held back since the last warning)"), *GetFullName(),
			bActivate ? TEXT("ServerActivateAltFireMode") : TEXT("ServerDeactivateAltFireMode"), Why, HeldBack);
	}
	return false;
}

void UAltFireComponent::ServerActivateAltFireMode_Implementation()
{
	if (AcceptsServerCall(true))
	{
		MulticastActivateAltFireMode();
	}
}

void UAltFireComponent::ServerDeactivateAltFireMode_Implementation(bool bUsedAltFire)
{
	if (AcceptsServerCall(false))
	{
		MulticastDeactivateAltFireMode(bUsedAltFire);
	}
}

void UAltFireComponent::MulticastActivateAltFireMode_Implementation()
{
	if (IsValid(OwnerPlayer) && OwnerPlayer->RemoteOnlyTest(true) && !bAltFireModeActive)
	{
		ActivateAltFireMode();
	}
}

void UAltFireComponent::MulticastDeactivateAltFireMode_Implementation(bool bUsedAltFire)
{
	if (IsValid(OwnerPlayer) && OwnerPlayer->RemoteOnlyTest(true) && bAltFireModeActive)
	{
		DeactivateAltFireMode(bUsedAltFire);
	}
}

// ---- Input

void UAltFireComponent::OnAltFireButtonPressed()
{
	if (!bToggleMode)
	{
		if (bAltFireInTriggerMode)
		{
			return;
		}
		bWantsToAltFireMode = true;
		ActivateIfAllowed();
		return;
	}
	if (bToggledOn)
	{
		bWantsToAltFireMode = false;
		DeactivateIfActive();
		bToggledOn = false;
		return;
	}
	if (!bAltFireInTriggerMode)
	{
		bWantsToAltFireMode = true;
		ActivateIfAllowed();
	}
	bToggledOn = true;
}

void UAltFireComponent::OnAltFireButtonReleased()
{
	if (bToggleMode || bAltFireInTriggerMode)
	{
		return;
	}
	bWantsToAltFireMode = false;
	DeactivateIfActive();
}

void UAltFireComponent::OnAltFireToggleHelperExit()
{
	if (!bToggleMode)
	{
		return;
	}
	bWantsToAltFireMode = false;
	DeactivateIfActive();
	bToggledOn = false;
}

void UAltFireComponent::OnAimTriggerStateChanged(int32 NewStateIndex)
{
	if (GetLivePlayer() == nullptr || !OwnerPlayer->IsLocallyControlled() || !bAltFireInTriggerMode)
	{
		return;
	}
	const FInputTriggerState* State = OwnerPlayer->GetAimTriggerState(NewStateIndex);
	const bool bPrep = State != nullptr && State->HasFlag(EInputTriggerStateFlags::AltFirePrep);
	if (bPrep != bAltFirePreparing && (!bPrep || IsAltFireModePossible()))
	{
		bAltFirePreparing = bPrep;
		OnAltFirePreparationChanged.Broadcast(bPrep);
	}
	bWantsToAltFireMode = State != nullptr && State->HasFlag(EInputTriggerStateFlags::AltFire);
	if (bWantsToAltFireMode)
	{
		TryActivateAltFireMode();
	}
	else
	{
		DeactivateIfActive();
	}
}

// ---- Using the alternate fire

bool UAltFireComponent::TryUseAltFire()
{
	if (!bAltFireModeActive)
	{
		StopAltFire();
		return false;
	}
	UWorld* World = GetWorld();
	switch (CurrentSettings.CostType)
	{
	case EAltFireCostTypes::Fuel:
		if (FuelState == EFuelState::Ready || FuelState == EFuelState::Draining)
		{
			if (!bAltFiring)
			{
				bAltFiring = true;
				OnAltFiringChanged.Broadcast(true);
				PostUsageAnalytics(true);
			}
			FuelState = EFuelState::Draining;
			return true;
		}
		OnAltFireToggleHelperExit();
		OnAltFireUsed.Broadcast(false, 0.f);
		return false;
	case EAltFireCostTypes::Ammo:
		if (bShotFired)
		{
			return false;
		}
		if (CurrentAmmo < 1.f)
		{
			OnAltFireUsed.Broadcast(false, 0.f);
			PostUsageAnalytics(false);
			return false;
		}
		CurrentAmmo -= 1.f;
		bShotFired = true;
		if (CurrentAmmo < 1.f && bDisallowModeIfCantFire)
		{
			TryDeactivateAltFireMode(true);
		}
		if (CurrentSettings.bEndTimeDilationOnFire)
		{
			SetIsTimeDilationActive(false);
		}
		break;
	case EAltFireCostTypes::Cooldown:
		if (IsOnCooldown())
		{
			OnAltFireUsed.Broadcast(false, 0.f);
			if (bToggleMode)
			{
				OnAltFireToggleHelperExit();
				if (IsValid(OwnerPlayer))
				{
					OwnerPlayer->AltFireToggleMisfire.Broadcast();
				}
			}
			PostUsageAnalytics(false);
			return false;
		}
		else
		{
			const float Cooldown = GetCooldownMax(true);
			if (World != nullptr)
			{
				World->GetTimerManager().SetTimer(CooldownTimerHandle, this, &UAltFireComponent::OnCooldownTimerDone, Cooldown, false);
			}
			if (bDisallowModeIfCantFire && bAltFireModeActive)
			{
				TryDeactivateAltFireMode(true);
			}
			if (CurrentSettings.bEndTimeDilationOnFire)
			{
				SetIsTimeDilationActive(false);
			}
			OnAltFireUsed.Broadcast(true, Cooldown);
			PostUsageAnalytics(true);
			OnAltFireToggleHelperExit();
			return true;
		}
	default:
		return false;
	}
	// The Ammo success tail.
	OnAltFireUsed.Broadcast(true, 0.f);
	PostUsageAnalytics(true);
	OnAltFireToggleHelperExit();
	return true;
}

void UAltFireComponent::StopAltFire()
{
	if (bAltFiring)
	{
		bAltFiring = false;
		OnAltFiringChanged.Broadcast(false);
		if (FuelState != EFuelState::Draining)
		{
			OnAltFireToggleHelperExit();
		}
	}
	else if (bToggledOn)
	{
		OnAltFireToggleHelperExit();
	}
	bShotFired = false;
}

void UAltFireComponent::OnCooldownTimerDone()
{
	OnReadyToUse.Broadcast(bAltFireModeActive);
}

void UAltFireComponent::ModifyCurrentCooldown(float Seconds)
{
	UWorld* World = GetWorld();
	switch (CurrentSettings.CostType)
	{
	case EAltFireCostTypes::Cooldown:
		if (AltFireImpl::IsTimerRunning(World, CooldownTimerHandle))
		{
			const float Remaining = World->GetTimerManager().GetTimerRemaining(CooldownTimerHandle);
			if (Remaining + Seconds > 0.f)
			{
				World->GetTimerManager().SetTimer(CooldownTimerHandle, this, &UAltFireComponent::OnCooldownTimerDone, Remaining + Seconds, false);
			}
			else
			{
				World->GetTimerManager().ClearTimer(CooldownTimerHandle);
				OnReadyToUse.Broadcast(bAltFireModeActive);
			}
		}
		break;
	case EAltFireCostTypes::Fuel:
		if (FuelState == EFuelState::Filling)
		{
			CurrentFuel = AltFireImpl::SafeClamp(CurrentFuel - Seconds * GetFillSpeedModifier() * CurrentSettings.FuelFillSpeed, 0.f, CurrentSettings.FuelAmount);
		}
		break;
	case EAltFireCostTypes::Ammo:
	{
		const float Before = CurrentAmmo;
		CurrentAmmo = AltFireImpl::SafeClamp(CurrentAmmo - Seconds * GetFillSpeedModifier() * CurrentSettings.AmmoFillSpeed, 0.f, CurrentSettings.MaxAmmo);
		if (Before < 1.f && CurrentAmmo >= 1.f)
		{
			OnReadyToUse.Broadcast(bAltFireModeActive);
		}
		break;
	}
	}
}

// ---- Each frame

void UAltFireComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	TickCost(DeltaTime);
	TickCooldownEffect();
	TickModeUpkeep();
	TickTimeDilationEnd();
}

void UAltFireComponent::TickCost(float DeltaTime)
{
	const FAltFireSettings& Settings = CurrentSettings;
	if (Settings.CostType == EAltFireCostTypes::Fuel)
	{
		if (FuelState == EFuelState::Draining)
		{
			CurrentFuel -= DeltaTime * (bAltFiring ? Settings.FuelDrainSpeedActive : Settings.FuelDrainSpeedPassive);
			if (!(CurrentFuel > 0.f))
			{
				CurrentFuel = 0.f;
				FuelState = EFuelState::Filling;
				StopAltFire();
				OnAltFireUsed.Broadcast(FuelState != EFuelState::Ready, Settings.FuelFillSpeed > 0.f ? Settings.FuelAmount / Settings.FuelFillSpeed : 0.f);
				if (bDisallowModeIfCantFire && bAltFireModeActive)
				{
					TryDeactivateAltFireMode(true);
				}
			}
		}
		else if (FuelState == EFuelState::Filling)
		{
			ModifyCurrentCooldown(-DeltaTime);
			if (!(CurrentFuel < Settings.FuelAmount))
			{
				FuelState = EFuelState::Ready;
				CurrentFuel = Settings.FuelAmount;
				OnReadyToUse.Broadcast(bAltFireModeActive);
			}
		}
		if (CurrentFuel < Settings.FuelAmount)
		{
			ShowDebugText(TEXT("Fuel"), CurrentFuel, Settings.FuelAmount);
		}
	}
	else if (Settings.CostType == EAltFireCostTypes::Ammo && CurrentAmmo < Settings.MaxAmmo)
	{
		ModifyCurrentCooldown(-DeltaTime);
		ShowDebugText(TEXT("Ammo"), CurrentAmmo, Settings.MaxAmmo);
	}
}

void UAltFireComponent::ShowDebugText(const TCHAR* What, float Current, float Max) const
{
	if (GEngine != nullptr)
	{
		GEngine->AddOnScreenDebugMessage(-1, -1.f, FColor::Cyan,
			FString::Printf(TEXT("AltFire %s=%.2f/%.2f (total recharge time: %.1fs)"), What, Current, Max, GetCooldownMax(true)), true, FVector2D(1.f, 1.f));
	}
}

void UAltFireComponent::TickCooldownEffect()
{
	if (!IsOnCooldown() || !bAltFireModeActive)
	{
		if (bCooldownEffectApplied)
		{
			UCorvainAbilityBlueprintLibrary::PopGameplayEffects(CooldownEffectHandle);
		}
		bCooldownEffectApplied = false;
		return;
	}
	if (!bCooldownEffectApplied)
	{
		if (GetLivePlayer() != nullptr && AltFireImpl::IsEffectClass(CurrentSettings.CooldownGameplayEffect))
		{
			CooldownEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(OwnerPlayer, CurrentSettings.CooldownGameplayEffect, EGameplayEffectStackType::DefaultStack);
		}
		bCooldownEffectApplied = true;
	}
}

void UAltFireComponent::TickModeUpkeep()
{
	if (bAltFireModeActive && !IsAltFireModePossible())
	{
		DeactivateIfActive();
	}
	else if (bWantsToAltFireMode && !bAltFireModeActive)
	{
		ActivateIfAllowed();
	}
	if (bAltFireModeActive && bWantsToAltFireMode && !bAltFireInTriggerMode && !bToggledOn && !UCorvainHelperLibrary::IsInputActionDown(AltFire_InputActionName, this))
	{
		// A release that never reached the handler.
		OnAltFireButtonReleased();
	}
}

void UAltFireComponent::TickTimeDilationEnd()
{
	if (TimeDilationId == -1)
	{
		return;
	}
	const UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(this);
	if (Manager != nullptr && !Manager->HasTimeDilation(TimeDilationId))
	{
		TimeDilationId = -1;
		StartTimeDilationCooldown();
		OnAltFireTimeDilationChanged.Broadcast(false);
	}
}

// ---- Time dilation

void UAltFireComponent::SetIsTimeDilationActive(bool bActive)
{
	UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(this);
	if (Manager == nullptr)
	{
		return;
	}
	const FAltFireSettings& Settings = CurrentSettings;
	if (!bActive)
	{
		if (TimeDilationId != -1)
		{
			Manager->PopTimeDilation(TimeDilationId);
			TimeDilationId = -1;
			StartTimeDilationCooldown();
			OnAltFireTimeDilationChanged.Broadcast(false);
		}
		return;
	}
	// A co-op client never slows its world, even before it knows of both players.
	const bool bFeatureOn = TimeDilationFeatureFlag.IsNone() || UCorvainGameplayStatics::IsFeatureEnabledForActor(OwnerPlayer, TimeDilationFeatureFlag, false);
	if (TimeDilationId != -1 || !(Settings.TimeDilationDelta != 0.f) || FMath::IsNaN(Settings.TimeDilationDelta) || !bFeatureOn ||
		UCorvainMultiplayerStatics::IsMultiplayer(this) || UCorvainMultiplayerStatics::IsMultiplayerClient(this) || IsOnCooldown() || AltFireImpl::IsTimerRunning(GetWorld(), TimeDilationCooldownTimerHandle))
	{
		return;
	}
	FTransientTimeDilation Dilation;
	Dilation.Track = FTransientTimeDilation::WorldTrackName;
	Dilation.Dilation = Settings.TimeDilationDelta;
	Dilation.BlendInTime = Settings.TimeDilationIn;
	Dilation.HoldTime = Settings.TimeDilationStay;
	Dilation.BlendOutTime = Settings.TimeDilationOut;
	TimeDilationId = Manager->PushTimeDilation(Dilation);
	OnAltFireTimeDilationChanged.Broadcast(true);
}

void UAltFireComponent::StartTimeDilationCooldown()
{
	UWorld* World = GetWorld();
	if (CurrentSettings.TimeDilationCooldown > 0.f && World != nullptr)
	{
		World->GetTimerManager().SetTimer(TimeDilationCooldownTimerHandle, this, &UAltFireComponent::OnTimeDilationCooldownTimerDone, CurrentSettings.TimeDilationCooldown, false);
	}
}

// ---- Settings

void UAltFireComponent::SetSettings(FAltFireSettings& NewSettings)
{
	const bool bWasOnCooldown = IsOnCooldown();
	CurrentSettings = NewSettings;
	if (bWasOnCooldown)
	{
		CurrentFuel = 0.f;
		CurrentAmmo = 0.f;
		if (UWorld* World = GetWorld())
		{
			World->GetTimerManager().ClearTimer(CooldownTimerHandle);
			if (CurrentSettings.CostType == EAltFireCostTypes::Cooldown)
			{
				World->GetTimerManager().SetTimer(CooldownTimerHandle, this, &UAltFireComponent::OnCooldownTimerDone, GetCooldownMax(true), false);
			}
		}
		if (CurrentSettings.CostType == EAltFireCostTypes::Fuel)
		{
			FuelState = EFuelState::Filling;
		}
	}
	else
	{
		FuelState = EFuelState::Ready;
		CurrentFuel = CurrentSettings.FuelAmount;
		CurrentAmmo = CurrentSettings.MaxAmmo;
	}
	bSettingsApplied = true;
}

void UAltFireComponent::CancelFuelUsage()
{
	if (CurrentSettings.CostType == EAltFireCostTypes::Fuel)
	{
		CurrentFuel = CurrentSettings.FuelAmount;
		FuelState = EFuelState::Ready;
	}
}

void UAltFireComponent::ReadSettingsFromSaveGame(UCorvainSaveGame* SaveGame)
{
	if (!IsValid(SaveGame))
	{
		return;
	}
	const bool bTrigger = SaveGame->bIsControllerUsed && SaveGame->bGamepadAltFireInTrigger;
	if (bTrigger != bAltFireInTriggerMode)
	{
		if (IsValid(OwnerPlayer))
		{
			OwnerPlayer->SetDefaultTriggerSettings(bTrigger ? DefaultTriggerSettingsWithAltFire : DefaultTriggerSettingsWithoutAltFire, ETriggerButton::Left);
		}
		DeactivateIfActive();
		bAltFireInTriggerMode = bTrigger;
	}
	const bool bToggle = !SaveGame->bIsControllerUsed && SaveGame->ToggleAltFire;
	if (bToggle != bToggleMode)
	{
		if (!bToggle)
		{
			OnAltFireToggleHelperExit();
		}
		bToggleMode = bToggle;
	}
	if (SaveGame->bDisallowAltFireModeIfCantFire != bDisallowModeIfCantFire)
	{
		if (SaveGame->bDisallowAltFireModeIfCantFire && bAltFireModeActive && IsOnCooldown())
		{
			DeactivateIfActive();
		}
		bDisallowModeIfCantFire = SaveGame->bDisallowAltFireModeIfCantFire;
	}
}

// ---- Analytics

void UAltFireComponent::PostUsageAnalytics(bool bSuccess)
{
	const APlayerCharacter* Player = GetLivePlayer();
	if (Player == nullptr || !Player->IsLocallyControlled() || (!bSuccess && bLastUsageAnalyticsFailed))
	{
		return;
	}
	FString Type;
	int32 Level = -1;
	APlayerGun* Gun = Player->CurrentGun;
	if (IsValid(Gun))
	{
		Gun->GetAltFireTraitType(Type, Level);
	}
	FString RoomName;
	FVector RoomPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Player, Player->ServerRoomIndex, RoomName, RoomPosition);
	SendAnalyticsEvent(TEXT("weapon_alt_fire"), TEXT("bool:success"), bSuccess, TEXT("type"), Type, TEXT("int32:alt_fire_level"), Level, TEXT("weapon_id"),
		IsValid(Gun) ? Gun->GetClass()->GetName() : FName(NAME_None).ToString(), TEXT("int32:alt_fire_mode"), bAltFireInTriggerMode ? 1 : 2, TEXT("{}:world_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(Player->GetActorLocation()), TEXT("level"), RoomName, TEXT("{}:level_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition));
	bLastUsageAnalyticsFailed = !bSuccess;
}
