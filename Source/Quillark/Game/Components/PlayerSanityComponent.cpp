#include "Game/Components/PlayerSanityComponent.h"

#include "CorvainAnalytics.h"
#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Player/PlayerCharacter.h"

UPlayerSanityComponent::UPlayerSanityComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	SetIsReplicatedByDefault(false);
}

void UPlayerSanityComponent::BeginPlay()
{
	Super::BeginPlay();
	MaximumSanityValue = InitialMaximumSanityValue;
	// The modifiers count from the first refresh after the connection is found below.
	ModifiedMaximumSanityValue = MaximumSanityValue;
	CurrentSanityValue = InitialSanityValue >= 0.f ? FMath::Min(InitialSanityValue, ModifiedMaximumSanityValue) : ModifiedMaximumSanityValue;
	ModifySanity(0.f);
	AActor* Owner = GetOwner();
	MetaModConnectionComp = Owner ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	if (MetaModConnectionComp)
	{
		MetaModConnectionComp->OnModifiersChanged.AddUniqueDynamic(this, &ThisClass::MetaModifiersChanged);
	}
}

void UPlayerSanityComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (IsValid(MetaModConnectionComp))
	{
		MetaModConnectionComp->OnModifiersChanged.RemoveDynamic(this, &ThisClass::MetaModifiersChanged);
	}
	Super::EndPlay(EndPlayReason);
}

float UPlayerSanityComponent::GetModifiedSanityDelta(float Delta) const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	const UMetaModifierConnectionComponent* Connection = Player ? Player->GetMetaModifierConnection() : nullptr;
	if (!IsValid(Connection))
	{
		return Delta;
	}
	// Summed, not multiplied: two halves make nothing, not a quarter.
	const float Factor = Delta < 0.f
		? Connection->AccumulateModifierMultiplier([](const UMetaModifierComponent* Modifier) { return Modifier->SanityValueMultiplierNeg; })
		: Connection->AccumulateModifierMultiplier([](const UMetaModifierComponent* Modifier) { return Modifier->SanityValueMultiplierPos; });
	return Delta * FMath::Max(Factor, 0.f);
}

float UPlayerSanityComponent::GetSanityPercent() const
{
	return ModifiedMaximumSanityValue > 0.f ? FMath::Clamp(CurrentSanityValue / ModifiedMaximumSanityValue, 0.f, 1.f) : 0.f;
}

void UPlayerSanityComponent::ModifySanity(float Delta)
{
	Delta = GetModifiedSanityDelta(Delta);
	RefreshModifiedMaximum();
	const float Old = CurrentSanityValue;
	const float Max = ModifiedMaximumSanityValue;
	const float New = Old + Delta >= 0.f ? FMath::Min(Old + Delta, Max) : 0.f;
	CurrentSanityValue = New;
	const bool bReachedZero = Old > 0.f && New <= 0.f;
	const bool bReachedMax = Old < Max && New >= Max;
	if (bReachedZero || bReachedMax)
	{
		ReportChange(Delta, true);
	}
	else if (New != Old)
	{
		ReportChange(Delta, false);
	}
}

void UPlayerSanityComponent::ModifyMaxSanity(float Amount)
{
	MaximumSanityValue = FMath::Max(MaximumSanityValue + Amount, 0.f);
	RefreshModifiedMaximum();
}

void UPlayerSanityComponent::MetaModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp)
{
	RefreshModifiedMaximum();
}

void UPlayerSanityComponent::RefreshModifiedMaximum()
{
	const bool bConnected = IsValid(MetaModConnectionComp) && !MetaModConnectionComp->IsBeingDestroyed();
	const float Sum = bConnected ? MetaModConnectionComp->SumMetaModifierComponents([](const UMetaModifierComponent* Modifier) { return Modifier->SanityValueMaxDelta; }) : 0.f;
	const float Previous = ModifiedMaximumSanityValue;
	ModifiedMaximumSanityValue = MaximumSanityValue + Sum;
	CurrentSanityValue = CurrentSanityValue >= 0.f ? FMath::Min(CurrentSanityValue, ModifiedMaximumSanityValue) : 0.f;
	if (ModifiedMaximumSanityValue != Previous)
	{
		OnSanityMaxChanged.Broadcast(this);
	}
}

void UPlayerSanityComponent::ReportChange(float Delta, bool bLimitReached)
{
	const float Percent = GetSanityPercent();
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	if (Player && Player->IsLocallyControlled())
	{
		SendAnalyticsEvent(TEXT("player_sanity_change"), TEXT("delta"), Delta, TEXT("current_percent"), Percent, TEXT("limit_reached"), bLimitReached);
	}
	OnSanityChanged.Broadcast(Delta, Percent, bLimitReached, CurrentSanityState);
}
