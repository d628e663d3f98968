#include "Game/Components/SimpleAttributeComponent.h"

#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"

namespace
{
	// Smaller changes are stored without a word: float noise, not a change.
	constexpr float ChangeTolerance = 0.0001f;
	constexpr uint8 NewValueKind = 0;
	constexpr uint8 ConsumedKind = 2;
}

USimpleAttributeComponent::USimpleAttributeComponent()
{
	SetIsReplicatedByDefault(true);
}

void USimpleAttributeComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(USimpleAttributeComponent, Updates);
}

void USimpleAttributeComponent::SetValue(float NewValue)
{
	const float OldValue = Value;
	Value = NewValue;
	if (FMath::Abs(OldValue - NewValue) <= ChangeTolerance)
	{
		return;
	}
	RecordUpdate(NewValueKind, NewValue);
	OnChanged.Broadcast(this, OldValue);
	if (Value == MaxValue)
	{
		OnMaxReached.Broadcast(this);
	}
}

void USimpleAttributeComponent::ModifyValue(float Delta)
{
	if (IsActive())
	{
		SetValue(FMath::Clamp(Value + Delta, 0.f, MaxValue));
	}
}

void USimpleAttributeComponent::EmptyValue()
{
	if (IsActive())
	{
		SetValue(FMath::Min(MaxValue, 0.f));
	}
}

void USimpleAttributeComponent::Consume()
{
	RecordUpdate(ConsumedKind, 0.f);
	OnConsumed.Broadcast(this);
	Value = 0.f;
}

void USimpleAttributeComponent::RecordUpdate(uint8 Kind, float NewValue)
{
	const AActor* Owner = GetOwner();
	if (Owner == nullptr || !Owner->HasAuthority())
	{
		return;
	}
	if (Updates.Num() < UpdateRingSize)
	{
		Updates.SetNum(UpdateRingSize);
	}
	FSimpleAttributeValueUpdate& Update = Updates[UpdateWriteIndex];
	Update.Sequence = NextSequence++;
	Update.Kind = Kind;
	Update.Value = NewValue;
	UpdateWriteIndex = (UpdateWriteIndex + 1) % UpdateRingSize;
}

void USimpleAttributeComponent::SetMaxValue(float NewMaxValue)
{
	if (NewMaxValue == MaxValue)
	{
		return;
	}
	MaxValue = NewMaxValue;
	OnMaxChanged.Broadcast(this);
}
