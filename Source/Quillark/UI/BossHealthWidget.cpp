/*
 * Ties the boss bar to one boss's health component and to the local player's. Register binds the
 * boss's delegates and opens the bar, and Unregister undoes both and reports the fight's end.
 * Damage and health changes lead to Update, while deaths, bleeding out and revives lead to
 * Unregister or Register. BossHealth marks the fight in progress, and AutoRegisterOnReviveForBoss
 * carries the boss from the last player's death to the revive.
 */
#include "UI/BossHealthWidget.h"

#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/DownedState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"

bool UBossHealthWidget::IsActive() const
{
	return IsValid(BossHealth);
}

void UBossHealthWidget::Register(AActor* Boss)
{
	Unregister(false, false);
	// Boss is a copy of the pointer, so clearing the member does not lose the boss that
	// PlayerRevived passes from it.
	AutoRegisterOnReviveForBoss = nullptr;
	if (!IsValid(Boss))
	{
		return;
	}
	BossHealth = Boss->FindComponentByClass<UHealthComponent>();
	if (!IsValid(BossHealth))
	{
		// A component being destroyed can be invalid without being null; PlayerDied tests only for
		// null.
		BossHealth = nullptr;
		return;
	}
	BossHealth->OnDamageTaken.AddUniqueDynamic(this, &UBossHealthWidget::BossDamaged);
	BossHealth->OnDeath.AddUniqueDynamic(this, &UBossHealthWidget::BossDied);
	BossHealth->OnHealthChanged.AddUniqueDynamic(this, &UBossHealthWidget::BossHealthUpdated);
	// The bar opens before Update hands it the first health value.
	ActivateWidget(Boss);
	Update();
	if (UProgressManager::Get(Boss) != nullptr)
	{
		UProgressManager::SendProgressAnalytics(Boss, TEXT("bossfight_begin"), TEXT("boss_type"), Boss->GetClass()->GetName());
	}
}

void UBossHealthWidget::Unregister(bool bClearReviveBoss, bool bBossDied)
{
	if (bClearReviveBoss)
	{
		AutoRegisterOnReviveForBoss = nullptr;
	}
	// With no fight registered, a repeated call neither closes the bar nor reports an end again.
	if (!IsValid(BossHealth))
	{
		return;
	}
	BossHealth->OnDamageTaken.RemoveDynamic(this, &UBossHealthWidget::BossDamaged);
	BossHealth->OnDeath.RemoveDynamic(this, &UBossHealthWidget::BossDied);
	BossHealth->OnHealthChanged.RemoveDynamic(this, &UBossHealthWidget::BossHealthUpdated);
	// The class name is read before BossHealth is cleared, since the owner is reached through it.
	const AActor* Boss = BossHealth->GetOwner();
	const FString BossType = Boss != nullptr ? Boss->GetClass()->GetName() : FString();
	// Cleared before content is told, so IsActive already returns false inside DeactivateWidget.
	BossHealth = nullptr;
	DeactivateWidget(bBossDied);
	SendAnalyticsEvent(TEXT("bossfight_end"), TEXT("bool:boss_died"), bBossDied, TEXT("boss_type"), BossType);
}

// Unbinds from the previous player first, so that player's death no longer affects the bar. An
// invalid character only unbinds.
void UBossHealthWidget::SetupPlayer(APlayerCharacter* PlayerCharacter)
{
	if (IsValid(PlayerHealth))
	{
		PlayerHealth->OnDeath.RemoveDynamic(this, &UBossHealthWidget::PlayerDied);
		PlayerHealth->OnRevive.RemoveDynamic(this, &UBossHealthWidget::PlayerRevived);
		if (APlayerCharacter* Old = Cast<APlayerCharacter>(PlayerHealth->GetOwner()); IsValid(Old))
		{
			Old->OnSimpleDownedStateChanged.RemoveDynamic(this, &UBossHealthWidget::PlayerDownedStateChanged);
		}
	}
	PlayerHealth = IsValid(PlayerCharacter) ? PlayerCharacter->GetHealthComponent() : nullptr;
	if (IsValid(PlayerHealth))
	{
		PlayerHealth->OnDeath.AddUniqueDynamic(this, &UBossHealthWidget::PlayerDied);
		PlayerHealth->OnRevive.AddUniqueDynamic(this, &UBossHealthWidget::PlayerRevived);
		PlayerCharacter->OnSimpleDownedStateChanged.AddUniqueDynamic(this, &UBossHealthWidget::PlayerDownedStateChanged);
	}
}

void UBossHealthWidget::Update()
{
	BossHealthChanged(IsValid(BossHealth) ? BossHealth->GetHealthPercent() : 0.f);
}

void UBossHealthWidget::BossDamaged(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	Update();
}

void UBossHealthWidget::BossHealthUpdated(UHealthComponent* HealthComponent)
{
	Update();
}

void UBossHealthWidget::BossDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// Also forgets the boss kept for a revive, so a later revive does not reopen the bar for a
	// dead boss.
	Unregister(true, true);
}

void UBossHealthWidget::PlayerDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (UCorvainGameplayStatics::AnyPlayersAlive(this, nullptr) || BossHealth == nullptr)
	{
		return;
	}
	// Must come before Unregister, which clears BossHealth; the false passed first keeps the boss
	// stored here.
	AutoRegisterOnReviveForBoss = BossHealth->GetOwner();
	Unregister(false, false);
}

void UBossHealthWidget::PlayerRevived(UHealthComponent* HealthComponent)
{
	if (AutoRegisterOnReviveForBoss != nullptr)
	{
		Register(AutoRegisterOnReviveForBoss);
	}
}

void UBossHealthWidget::PlayerDownedStateChanged(EDownedState State)
{
	// Other downed states leave the bar open. No boss is stored here, but one already kept by
	// PlayerDied stays for the revive.
	if (State == EDownedState::BledOut)
	{
		Unregister(false, false);
	}
}
