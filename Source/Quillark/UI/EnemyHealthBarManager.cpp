/*
 * Turns damage and aggro reports from the HUD info object into at most one health bar per enemy.
 * Both kinds of report end in EnemyDamaged, which filters the enemy, creates the bar, records it
 * in the map and only then puts it on the HUD. A bar leaves by one of three routes: the enemy dies
 * or ends play, the bar destructs by itself, or the manager is destructed. Remove does the shared
 * cleanup for all three, so the bindings made in EnemyDamaged and those undone in Remove must be
 * kept in step.
 */
#include "UI/EnemyHealthBarManager.h"

#include "Game/Characters/HasHealthBar.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "GameFramework/Character.h"
#include "UI/CorvainHUD.h"
#include "UI/EnemyHealthBar.h"
#include "UI/GameHUDWidget.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNTweakable.h"

namespace
{
	// Each switch turns off one test for a new bar; all three tests are on by default.
	TZRNTweakable<bool> GFilterHasHealthBarInterface(TEXT("corvain__hud__enemy_health_bar__filter_has_health_bar_interface"), true, true, -1000.f, 1000.f);
	TZRNTweakable<bool> GFilterHasHealthComponent(TEXT("corvain__hud__enemy_health_bar__filter_has_health_component"), true, true, -1000.f, 1000.f);
	TZRNTweakable<bool> GFilterDamage(TEXT("corvain__hud__enemy_health_bar__filter_damage"), true, true, -1000.f, 1000.f);

	// An elite noticing the player counts as a hit this small, so the damage filter lets it by.
	constexpr float EliteAggroDamage = 1e-8f;

	bool MayHaveHealthBar(const AActor& Enemy)
	{
		if (!GFilterHasHealthBarInterface.Get())
		{
			return true;
		}
		// The interface test must come first, since the generated Execute_ call asserts on an
		// object that does not implement the interface. The const_cast is there because that call
		// takes a non-const object.
		return Enemy.GetClass()->ImplementsInterface(UHasHealthBar::StaticClass()) && IHasHealthBar::Execute_ShouldShowHealthBar(const_cast<AActor*>(&Enemy));
	}
}

void UEnemyHealthBarManager::NativeConstruct()
{
	Super::NativeConstruct();
	if (UPlayerHUDInfo* Hub = GetHUDInfo())
	{
		// Unique binding, because a widget can be constructed again and a second binding would
		// deliver each hit twice.
		Hub->OnEnemyDamaged.AddUniqueDynamic(this, &ThisClass::EnemyDamaged);
		Hub->OnEliteEnemyAggroed.AddUniqueDynamic(this, &ThisClass::EliteAggro);
	}
}

void UEnemyHealthBarManager::NativeDestruct()
{
	// The enemies are copied out first so that no bar is hidden while the map is being walked.
	// Remove is told to leave the entries alone, and the map is emptied in one go afterwards.
	TArray<AActor*> Enemies;
	for (const TPair<TWeakObjectPtr<AActor>, TWeakObjectPtr<UEnemyHealthBar>>& Entry : EnemyHealthBars)
	{
		if (AActor* Enemy = Entry.Key.Get())
		{
			Enemies.Add(Enemy);
		}
	}
	for (AActor* Enemy : Enemies)
	{
		Remove(Enemy, false);
	}
	EnemyHealthBars.Empty();
	UZRNGameBlueprintLibrary::UnbindAllEvents(this, GetHUDInfo());
	Super::NativeDestruct();
}

UEnemyHealthBar* UEnemyHealthBarManager::FindHealthBar(const AActor* Enemy) const
{
	// The const_cast only serves to build the key; the enemy is not changed. A missing entry and
	// an entry whose bar is already gone both give null.
	const TWeakObjectPtr<UEnemyHealthBar>* Found = Enemy != nullptr ? EnemyHealthBars.Find(TWeakObjectPtr<AActor>(const_cast<AActor*>(Enemy))) : nullptr;
	return Found != nullptr ? Found->Get() : nullptr;
}

void UEnemyHealthBarManager::EnemyDamaged(UObject* EnemyObject, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	AActor* Enemy = Cast<AActor>(EnemyObject);
	// Only the first accepted hit gets past this line; later hits find the key and change nothing
	// here.
	if (!IsValid(Enemy) || EnemyHealthBars.Contains(TWeakObjectPtr<AActor>(Enemy)))
	{
		return;
	}
	UClass* BarClass = EnemyHealthBarClass.Get();
	if (BarClass == nullptr || !BarClass->IsChildOf(UEnemyHealthBar::StaticClass()) || !MayHaveHealthBar(*Enemy) || bBarHidden)
	{
		return;
	}
	UHealthComponent* Health = Enemy->FindComponentByClass<UHealthComponent>();
	// Without the component filter an enemy may get a bar with a null EnemyHealth. The damage test
	// is strict: 0 is refused, while the 1e-8 of an elite's aggro passes.
	if ((GFilterHasHealthComponent.Get() && Health == nullptr) || (GFilterDamage.Get() && !(DamageEvent.Descriptor.Damage > 0.f)))
	{
		return;
	}
	const ACorvainHUD* HUD = ACorvainHUD::Get(this);
	UGameHUDWidget* HUDWidget = HUD != nullptr ? HUD->HUDWidget : nullptr;
	if (!IsValid(HUDWidget))
	{
		return;
	}
	UEnemyHealthBar* Bar = CreateWidget<UEnemyHealthBar>(this, BarClass);
	if (Bar == nullptr)
	{
		return;
	}
	// The map holds both sides weakly, so it keeps neither enemy nor bar alive; once placed, the
	// bar is held by its canvas.
	EnemyHealthBars.Add(TWeakObjectPtr<AActor>(Enemy), Bar);
	Enemy->OnEndPlay.AddUniqueDynamic(this, &ThisClass::EnemyEndPlay);
	if (Health != nullptr)
	{
		Health->OnDeath.AddUniqueDynamic(this, &ThisClass::EnemyKilled);
	}
	// The target fields are filled in before the HUD call below, because placing the bar also runs
	// its PostConstruct.
	Bar->TargetActor = Enemy;
	Bar->EnemyCharacter = Cast<ACharacter>(Enemy);
	Bar->EnemyHealth = Health;
	Bar->OnDestruct.AddUObject(this, &ThisClass::EnemyHealthBarRemoved);
	if (const AEnemyBase* EnemyBase = Cast<AEnemyBase>(Enemy))
	{
		Bar->bIsElite = EnemyBase->IsElite();
	}
	HUDWidget->AddOnScreenThingPointerInstance(Bar);
	Bar->UpdateInitialDamageEvent(DamageEvent);
}

void UEnemyHealthBarManager::EliteAggro(AEnemyBase* EliteEnemy)
{
	if (IsValid(EliteEnemy) && EliteEnemy->IsElite())
	{
		FCorvainDamageEvent Aggro;
		Aggro.Descriptor.Damage = EliteAggroDamage;
		// Aggro goes through the same filters as a real hit, and does nothing when the elite
		// already has a bar.
		EnemyDamaged(EliteEnemy, Aggro, false);
	}
}

// Death and end of play both lead to Remove, which drops both bindings, so whichever comes first
// silences the other.
void UEnemyHealthBarManager::EnemyKilled(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	Remove(DamagedActor, true);
}

void UEnemyHealthBarManager::EnemyEndPlay(AActor* Enemy, EEndPlayReason::Type EndPlayReason)
{
	Remove(Enemy, true);
}

void UEnemyHealthBarManager::Remove(AActor* Actor, bool bRemoveFromMap)
{
	const TWeakObjectPtr<AActor> Key(Actor);
	if (const TWeakObjectPtr<UEnemyHealthBar>* Found = EnemyHealthBars.Find(Key))
	{
		// The bar is read before the entry is erased, since Found points into the map's own
		// storage.
		UEnemyHealthBar* Bar = Found->Get();
		if (bRemoveFromMap)
		{
			EnemyHealthBars.Remove(Key);
		}
		if (IsValid(Bar))
		{
			// Unbound before hiding, so that a destruct brought on by Hide does not come back
			// through EnemyHealthBarRemoved.
			Bar->OnDestruct.RemoveAll(this);
			Bar->Hide(true);
		}
	}
	// Done even when no entry was found: callers may have erased it already and still need the
	// enemy unbound.
	if (IsValid(Actor))
	{
		Actor->OnEndPlay.RemoveDynamic(this, &ThisClass::EnemyEndPlay);
		if (UHealthComponent* Health = Actor->FindComponentByClass<UHealthComponent>())
		{
			Health->OnDeath.RemoveDynamic(this, &ThisClass::EnemyKilled);
		}
	}
}

void UEnemyHealthBarManager::EnemyHealthBarRemoved(UEnemyHealthBar* EnemyHealthBar)
{
	if (!IsValid(EnemyHealthBar))
	{
		return;
	}
	// By the bar, not its actor: an enemy gone without a word leaves only a stale key.
	for (auto It = EnemyHealthBars.CreateIterator(); It; ++It)
	{
		if (It->Value.Get() == EnemyHealthBar)
		{
			It.RemoveCurrent();
		}
	}
	EnemyHealthBar->OnDestruct.RemoveAll(this);
	// The entry is gone by now; this call is for releasing the enemy's own delegates.
	Remove(EnemyHealthBar->TargetActor, true);
}

void UEnemyHealthBarManager::HideHealthBar(AActor* Enemy, bool bHideHealthBar)
{
	const TWeakObjectPtr<AActor> Key(Enemy);
	// The bar's OnDestruct binding is kept, so EnemyHealthBarRemoved still unbinds the enemy when
	// the bar finally goes.
	if (const TWeakObjectPtr<UEnemyHealthBar>* Found = EnemyHealthBars.Find(Key); Found != nullptr && bHideHealthBar && Found->IsValid())
	{
		// The bar stays on screen until it hides itself.
		EnemyHealthBars.Remove(Key);
	}
	// The flag holds for the whole manager: hiding the bar of one enemy also stops new bars for
	// all others until it is cleared.
	bBarHidden = bHideHealthBar;
}
