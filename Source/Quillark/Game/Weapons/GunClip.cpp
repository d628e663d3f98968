/*
 * Ties a clip to its gun and runs the reload minigame from the start of a reload to its verdict.
 * The gun's reload-started event puts the state to Pending, the tick moves it to Active, and a
 * press, a passed window or the end of the reload leads to EndReloadMinigame. That method judges
 * on the owning player's machine and calls the server, which checks the claim against its own
 * state before it runs the same outcome. The tick is switched off here, so a subclass has to
 * enable it for the state to advance and FakeReloadTimer to run down.
 */
#include "Game/Weapons/GunClip.h"

#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunTweakableRef.h"
#include "Game/Weapons/ModularGun.h"
#include "Game/Weapons/WeaponLog.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// False for null, so an effect slot left unset is skipped and not spawned.
	bool IsClipEffectContainerClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(AEffectContainer::StaticClass());
	}
}

#define LOCTEXT_NAMESPACE "GunClip"

UGunClip::UGunClip()
{
	PrimaryComponentTick.bCanEverTick = false;
	// Replaces the in-class defaults with the tuning values at construction. A later change of
	// those values reaches an existing clip through the override switch in GetReloadMinigameBegin
	// and GetReloadMinigameEnd.
	ReloadMinigameBegin = GunTweakables::ReloadMinigameSuccessBegin.Get();
	ReloadMinigameEnd = GunTweakables::ReloadMinigameSuccessEnd.Get();
	ReloadMinigameUpgradesName = LOCTEXT("MinigameUpgradesName", "Quick Reload Bonus");
}

void UGunClip::BeginPlay()
{
	Super::BeginPlay();
	AModularGun* Gun = Cast<AModularGun>(GetOwner());
	if (!IsValid(Gun))
	{
		return;
	}
	if (Gun->GetLocalRole() == ROLE_Authority)
	{
		// A gun holds one clip. The old one, if it has begun play, clears Gun->Clip in its
		// EndPlay, and then this clip takes the slot.
		UGunClip* Previous = Gun->Clip;
		if (IsValid(Previous) && Previous != this)
		{
			Previous->DestroyComponent();
		}
		Gun->Clip = this;
	}
	// Bound on every machine, not just the authority, because the owning client judges the
	// minigame from its own state.
	Gun->OnReloadStarted.AddUniqueDynamic(this, &UGunClip::OwnerReloadStarted);
	Gun->OnReloadDone.AddUniqueDynamic(this, &UGunClip::OwnerReloadDone);
	Gun->NotifyClipStatusChanged();
}

void UGunClip::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (AModularGun* Gun = Cast<AModularGun>(GetOwner()))
	{
		// A clip that was already replaced must not clear the pointer to its successor.
		if (Gun->Clip == this)
		{
			Gun->Clip = nullptr;
		}
		Gun->OnReloadStarted.RemoveDynamic(this, &UGunClip::OwnerReloadStarted);
		Gun->OnReloadDone.RemoveDynamic(this, &UGunClip::OwnerReloadDone);
	}
	Super::EndPlay(EndPlayReason);
}

bool UGunClip::CheckIfReadyToFire_Implementation()
{
	return !IsReloading() && HasEnoughAmmoToFire(1);
}

// Returns the upgrade's MaxBullets alone, without any base count of the clip.
float UGunClip::GetUpgradeMaxBullets() const
{
	return IsValid(OwnerGun) ? OwnerGun->ActiveUpgrades.ClipUpgrades.MaxBullets : 0.f;
}

bool UGunClip::IsOwnerLocallyControlledPlayer() const
{
	const APlayerCharacter* Player = IsValid(OwnerGun) ? Cast<APlayerCharacter>(OwnerGun->GetOwner()) : nullptr;
	return IsValid(Player) && Player->IsLocallyControlled();
}

// Adds up the matching modifiers and clamps only the sum, so their order does not matter: a Time
// of 0.5 with -0.2 and -0.4 comes to -0.1 and returns 0. A modifier without a tag applies to any
// gun, one with a tag only to guns that carry it.
float UGunClip::ModifyCooldown(float Time) const
{
	const ACorvainCharacter* Owner = IsValid(OwnerGun) ? OwnerGun->CachedOwnerCharacter : nullptr;
	if (IsValid(Owner))
	{
		for (const UMetaModifierComponent* Modifier : Owner->GetMetaModifiers())
		{
			if (IsValid(Modifier) && FMath::Abs(Modifier->WeaponCooldownAdditive) > 1e-4f
				&& (Modifier->WeaponCooldownTag.IsNone() || OwnerGun->ActorHasTag(Modifier->WeaponCooldownTag)))
			{
				Time += Modifier->WeaponCooldownAdditive;
			}
		}
	}
	return FMath::Max(0.f, Time);
}

void UGunClip::BroadcastClipStatusChanged() const
{
	if (IsValid(OwnerGun))
	{
		OwnerGun->NotifyClipStatusChanged();
	}
}

// The proficiency factor scales the distance from 0 here and the distance from 1 in
// GetReloadMinigameEnd. With 0.3 and 0.5, a factor of 0.5 widens the window to 0.15 to 0.75, while
// 1.5 gives 0.45 and 0.25, which OwnerReloadStarted rejects. Override values are used unscaled.
float UGunClip::GetReloadMinigameBegin() const
{
	if (GunTweakables::ReloadMinigameSuccessOverride.Get())
	{
		return GunTweakables::ReloadMinigameSuccessBegin.Get();
	}
	return IsValid(OwnerGun) ? ReloadMinigameBegin * OwnerGun->GetProficiencyWeaponModifier(-1) : ReloadMinigameBegin;
}

float UGunClip::GetReloadMinigameEnd() const
{
	if (GunTweakables::ReloadMinigameSuccessOverride.Get())
	{
		return GunTweakables::ReloadMinigameSuccessEnd.Get();
	}
	return IsValid(OwnerGun) ? 1.f - (1.f - ReloadMinigameEnd) * OwnerGun->GetProficiencyWeaponModifier(-1) : ReloadMinigameEnd;
}

void UGunClip::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (FakeReloadTimer > 0.f)
	{
		FakeReloadTimer -= DeltaTime;
	}
	// While the player still wants to fire, the state stays Pending and PlayReloadMinigame ignores
	// presses.
	if (ReloadMinigameState == EReloadMinigameState::Pending && IsValid(OwnerGun))
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(OwnerGun->GetOwner());
		if (Player != nullptr && !Player->GetWantsToFire())
		{
			ReloadMinigameState = EReloadMinigameState::Active;
		}
	}
	// Covers Pending as well, so a player who holds fire past the window also misses it.
	if (IsReloadMinigameInProgress() && GetHudDisplayPercent() > GetReloadMinigameEnd())
	{
		EndReloadMinigame();
	}
}

void UGunClip::OwnerReloadStarted(float ReloadTime)
{
	// Reset before the window check, so that each reload can be judged once.
	bMinigameGrantedThisReload = false;
	const float Begin = GetReloadMinigameBegin();
	const float End = GetReloadMinigameEnd();
	// Written as a negated conjunction so that a NaN bound also turns the minigame off.
	if (!(Begin >= 0.f && Begin <= 1.f && End >= 0.f && End <= 1.f && Begin < End))
	{
		ReloadMinigameState = EReloadMinigameState::Inactive;
		return;
	}
	APlayerCharacter* Player = IsValid(OwnerGun) ? Cast<APlayerCharacter>(OwnerGun->GetOwner()) : nullptr;
	if (Player != nullptr && UCorvainGameplayStatics::IsReloadMinigameEnabled(Player))
	{
		ReloadMinigameState = EReloadMinigameState::Pending;
	}
}

void UGunClip::OwnerReloadDone()
{
	EndReloadMinigame();
}

void UGunClip::PlayReloadMinigame()
{
	if (IsReloadMinigameActive())
	{
		EndReloadMinigame();
	}
}

// Does nothing on machines that do not control the player. With a window of 0.3 to 0.5 and a grace
// period of 0.1, a press at 0.4 succeeds and one at 0.2 fails, while one at 0.05 is ignored and
// leaves the state as it was, so the player can press again.
void UGunClip::EndReloadMinigame()
{
	const APlayerCharacter* Player = IsValid(OwnerGun) ? Cast<APlayerCharacter>(OwnerGun->GetOwner()) : nullptr;
	if (Player == nullptr)
	{
		ReloadMinigameState = EReloadMinigameState::Inactive;
		return;
	}
	if (!Player->IsLocallyControlled() || !IsReloadMinigameInProgress())
	{
		return;
	}
	const float Percent = GetHudDisplayPercent();
	// Running the outcome first on the host would move the state out of Pending or Active, and
	// FindMinigameRefusal would then turn the server call down.
	const bool bAuthority = OwnerGun->GetLocalRole() == ROLE_Authority;
	if (Percent >= GetReloadMinigameBegin() && Percent <= GetReloadMinigameEnd())
	{
		// On the host the server call runs here and grants the success itself.
		if (!bAuthority)
		{
			RunMinigameSuccess();
		}
		ServerMinigameSuccess();
	}
	else if (Percent > ReloadMinigameGracePeriod)
	{
		if (!bAuthority)
		{
			RunMinigameFail();
		}
		ServerMinigameFail();
	}
}

void UGunClip::ServerMinigameSuccess_Implementation()
{
	if (const TCHAR* Why = FindMinigameRefusal(true))
	{
		LogRefusedMinigame(true, Why);
		return;
	}
	bMinigameGrantedThisReload = true;
	RunMinigameSuccess();
}

void UGunClip::ServerMinigameFail_Implementation()
{
	if (const TCHAR* Why = FindMinigameRefusal(false))
	{
		LogRefusedMinigame(false, Why);
		return;
	}
	bMinigameGrantedThisReload = true;
	RunMinigameFail();
}

// Returns string literals, so the caller has nothing to free. A success also needs the bar: with
// the window starting at 0.3, a host bar at 0.26 passes and one at 0.2 is refused. A failure skips
// that check.
const TCHAR* UGunClip::FindMinigameRefusal(bool bSuccess) const
{
	if (bMinigameGrantedThisReload)
	{
		return TEXT("this reload's minigame was judged already");
	}
	if (!IsReloading() || !IsReloadMinigameInProgress())
	{
		return TEXT("no reload minigame runs");
	}
	if (bSuccess && GetHudDisplayPercent() < GetReloadMinigameBegin() - MinigameWindowTolerance)
	{
		return TEXT("the reload bar has not reached the window");
	}
	return nullptr;
}

void UGunClip::LogRefusedMinigame(bool bSuccess, const TCHAR* Why)
{
	// Success and failure have separate limiters, so a run of one does not silence the other. Real
	// time keeps the limit independent of pause and time dilation.
	UE_LOG_RATE_LIMITED((bSuccess ? RefusedSuccessWarning : RefusedFailWarning), UGameplayStatics::GetRealTimeSeconds(this), LogWeapons, TEXT("%s: refused a reload minigame %s: %s"), *GetNameSafe(GetOwner()),
		bSuccess ? TEXT("success") : TEXT("failure"), Why);
}

void UGunClip::RunMinigameSuccess()
{
	// Set before the broadcast and EndReloading, so that if either leads back to
	// EndReloadMinigame, it finds no minigame in progress and returns.
	ReloadMinigameState = EReloadMinigameState::Success;
	const bool bGunLive = IsValid(OwnerGun);
	if (bGunLive)
	{
		OwnerGun->OnReloadMinigameSuccess.Broadcast();
		if (IsClipEffectContainerClass(ReloadMinigameSuccess.Get()))
		{
			UEffectContainerBlueprintLibrary::SpawnEffectContainer(ReloadMinigameSuccess.Get(), OwnerGun);
		}
	}
	// Keeps the base IsReloading true after the refill, which holds back CheckIfReadyToFire until
	// the timer has run out.
	FakeReloadTimer = GunTweakables::ReloadMinigameDelayFireAfterSuccess.Get();
	const float Overcharge = GunTweakables::ReloadMinigameOverchargeOverride.Get() ? GunTweakables::ReloadMinigameOvercharge.Get() : ReloadMinigameOvercharge;
	// Fills beyond a full clip: an overcharge of 0.2 passes 1.2.
	EndReloading(1.f + Overcharge);
	// The owning client runs this method too, so the role check leaves adding the upgrade to the
	// authority.
	if (ReloadMinigameUpgradesDuration > 0.f && bGunLive && OwnerGun->GetLocalRole() == ROLE_Authority)
	{
		OwnerGun->ServerAddGunUpgrade(ReloadMinigameUpgrades, -ReloadMinigameUpgradesDuration, ReloadMinigameUpgradesName, EGunUpgradeType::Minigame);
	}
	SendAnalyticsEvent(TEXT("reload_minigame_success"), TEXT("weapon_id"), bGunLive ? OwnerGun->GetClass()->GetName() : FString(TEXT("null")));
}

// Leaves the reload itself running to its normal end; further presses are ignored because the
// state is no longer Active.
void UGunClip::RunMinigameFail()
{
	ReloadMinigameState = EReloadMinigameState::Fail;
	const bool bGunLive = IsValid(OwnerGun);
	if (bGunLive)
	{
		OwnerGun->OnReloadMinigameFail.Broadcast();
		if (IsClipEffectContainerClass(ReloadMinigameFail.Get()))
		{
			UEffectContainerBlueprintLibrary::SpawnEffectContainer(ReloadMinigameFail.Get(), OwnerGun);
		}
	}
	SendAnalyticsEvent(TEXT("reload_minigame_failure"), TEXT("weapon_id"), bGunLive ? OwnerGun->GetClass()->GetName() : FString(TEXT("null")));
}

#undef LOCTEXT_NAMESPACE
