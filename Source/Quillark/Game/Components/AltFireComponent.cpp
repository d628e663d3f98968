/*
 * Ties the alternate-fire mode to its owner's events, the input buttons and the save game, and
 * answers whether the mode is possible and how far its cost has recovered.
 * CurrentSettings.CostType decides which state counts: the cooldown timer, the fuel tank with its
 * FuelState, or the number of charges. The queries branch on it, and SetSettings carries a running
 * wait over when the settings change. Options from the save game are compared with stored flags,
 * so that a save event acts on real changes alone.
 */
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
#include "Game/Components/AltFireComponentHelpers.h"
#include "GameFramework/PlayerController.h"
#include "GameplayEffect.h"
#include "Kismet/GameplayStatics.h"
#include "TimeDilationManagerComponent.h"
#include "TimerManager.h"

const FName UAltFireComponent::AltFire_InputActionName(TEXT("AltFire"));

UAltFireComponent::UAltFireComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	SetIsReplicatedByDefault(true);
}

// Neither constructor calls the other, so set-up added to one has to be repeated here.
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
	// Settings handed over through SetSettings before play began take precedence over the
	// defaults.
	if (!bSettingsApplied)
	{
		CurrentSettings = DefaultSettings;
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->OnSaveGameModified.AddUniqueDynamic(this, &UAltFireComponent::ReadSettingsFromSaveGame);
		// The delegate reports later changes only, so the present options are read once here.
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
	// A player whose destruction has begun counts as none. Callers must handle null: the mode is
	// then impossible, no modifier applies and no analytics are sent.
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
	// A gun without a clip can't be held up by reloading. Cooldown plays no part in this answer;
	// IsReadyToUse is the query that looks at it.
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

// Expresses each cost type as seconds to recover in full: 100 fuel at 25 per second is 4 s, 3
// charges at 0.5 per second are 6 s. Modifiers add seconds, so +1 turns 4 s into 5 s, and negative
// ones can bring the result to zero or below, which callers that divide by it must check. The 1e-8
// floor turns a zero fill speed into a very long wait instead of a division by zero.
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
	// A wait of 4 s lengthened to 5 s gives 0.8, the speed at which the same amount takes 5 s to
	// fill. When modifiers remove the wait entirely there is no usable ratio, and 1000 makes
	// filling all but instant.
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
		// A part-filled charge can't be spent: 0.9 is still on cooldown, 1.0 is not.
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
		// With 2 s left of a 5 s wait this gives 0.6. The modified length is the divisor because
		// SetSettings starts the timer with it.
		return IsOnCooldown() && Max > 0.f && World != nullptr ? 1.f - World->GetTimerManager().GetTimerRemaining(CooldownTimerHandle) / Max : 1.f;
	}
	case EAltFireCostTypes::Fuel:
		return FuelState != EFuelState::Ready && CurrentSettings.FuelAmount > 0.f ? CurrentFuel / CurrentSettings.FuelAmount : 1.f;
	case EAltFireCostTypes::Ammo:
		// Measures all charges together, so 1 of 3 reads as a third although IsOnCooldown is
		// already false.
		return CurrentSettings.MaxAmmo > 0.f ? CurrentAmmo / CurrentSettings.MaxAmmo : 1.f;
	}
	return 0.f;
}

float UAltFireComponent::GetFuelPct() const
{
	// The bare tank level, whatever the fuel state; a tank without capacity reads as empty here
	// but as ready in GetReadyPct.
	return CurrentSettings.FuelAmount > 0.f ? CurrentFuel / CurrentSettings.FuelAmount : 0.f;
}

// ---- Settings

void UAltFireComponent::SetSettings(FAltFireSettings& NewSettings)
{
	// Has to be asked before the settings are replaced, since the answer depends on the old cost
	// type.
	const bool bWasOnCooldown = IsOnCooldown();
	CurrentSettings = NewSettings;
	if (bWasOnCooldown)
	{
		CurrentFuel = 0.f;
		CurrentAmmo = 0.f;
		if (UWorld* World = GetWorld())
		{
			// The wait starts afresh under the new settings: with 1 s left of the old one and a
			// new cooldown of 8 s, the full 8 s run. The old timer goes even if the new cost type
			// has no use for one.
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
		// Amount and state are set together, because IsOnCooldown looks at the state and
		// GetFuelPct at the amount.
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
	// Trigger mode needs a controller and toggle mode needs its absence, so the two are never on
	// together.
	const bool bTrigger = SaveGame->bIsControllerUsed && SaveGame->bGamepadAltFireInTrigger;
	if (bTrigger != bAltFireInTriggerMode)
	{
		if (IsValid(OwnerPlayer))
		{
			OwnerPlayer->SetDefaultTriggerSettings(bTrigger ? DefaultTriggerSettingsWithAltFire : DefaultTriggerSettingsWithoutAltFire, ETriggerButton::Left);
		}
		// The mode is left while the flag still names the input scheme it was entered under.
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
		// Switching the option on in the middle of a cooldown ends an active mode at once.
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
	// Limited to the machine that controls the player, so other peers' copies don't report the
	// same use. Of a run of failures just the first is sent: fail, fail, success, fail sends the
	// first, third and fourth.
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
	// Arguments alternate between key and value, so a new field needs both. Without a valid gun
	// the event carries level -1, an empty type and the weapon id "None".
	SendAnalyticsEvent(TEXT("weapon_alt_fire"), TEXT("bool:success"), bSuccess, TEXT("type"), Type, TEXT("int32:alt_fire_level"), Level, TEXT("weapon_id"),
		IsValid(Gun) ? Gun->GetClass()->GetName() : FName(NAME_None).ToString(), TEXT("int32:alt_fire_mode"), bAltFireInTriggerMode ? 1 : 2, TEXT("{}:world_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(Player->GetActorLocation()), TEXT("level"), RoomName, TEXT("{}:level_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition));
	bLastUsageAnalyticsFailed = !bSuccess;
}
