#include "Game/Components/SimpleAttributeComponent.h"

#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"

namespace
{
	// Smaller changes are stored without a word: float noise, not a change.
	constexpr float ChangeTolerance = 0.0001f;
	constexpr uint8 ValueSetType = 0;
	constexpr uint8 MaxSetType = 1;
	constexpr uint8 ConsumedType = 2;
}

USimpleAttributeComponent::USimpleAttributeComponent()
{
	SetIsReplicatedByDefault(true);
	bAutoActivate = true;
	PrimaryComponentTick.bCanEverTick = false;
	Updates.SetNum(UpdateRingSize);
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
	RecordUpdate(ValueSetType, NewValue);
	OnChanged.Broadcast(this, OldValue);
	if (Value == MaxValue)
	{
		OnMaxReached.Broadcast(this);
	}
}

void USimpleAttributeComponent::ModifyValue(float InValue)
{
	if (IsActive())
	{
		SetValue(FMath::Clamp(Value + InValue, 0.f, MaxValue));
	}
}

void USimpleAttributeComponent::Reset()
{
	if (IsActive())
	{
		SetValue(FMath::Min(0.f, MaxValue));
	}
}

void USimpleAttributeComponent::SetMax(float InValue)
{
	if (InValue != MaxValue)
	{
		ApplyMax(InValue);
	}
}

void USimpleAttributeComponent::ApplyMax(float InValue)
{
	const bool bWasAtMax = Value == MaxValue;
	MaxValue = InValue;
	RecordUpdate(MaxSetType, InValue);
	OnMaxChanged.Broadcast(this);
	const float Before = Value;
	if (IsActive())
	{
		SetValue(FMath::Clamp(Value, 0.f, MaxValue));
	}
	// A maximum lowered onto the value reaches it without the value changing.
	if (!bWasAtMax && Value == Before && Value == MaxValue)
	{
		OnMaxReached.Broadcast(this);
	}
}

void USimpleAttributeComponent::Consume()
{
	RecordUpdate(ConsumedType, 0.f);
	ApplyConsume();
}

void USimpleAttributeComponent::ApplyConsume()
{
	OnConsumed.Broadcast(this);
	Value = 0.f;
}

void USimpleAttributeComponent::RecordUpdate(uint8 UpdateType, float InValue)
{
	if (!ComponentHasAuthority())
	{
		return;
	}
	++LastSequenceNumber;
	Updates.SetNum(UpdateRingSize);
	Updates[NextUpdateIndex] = {LastSequenceNumber, UpdateType, InValue};
	NextUpdateIndex = (NextUpdateIndex + 1) % UpdateRingSize;
}

void USimpleAttributeComponent::OnRep_Updates()
{
	if (ComponentHasAuthority() || Updates.Num() != UpdateRingSize)
	{
		return;
	}
	// Records follow one another by one, the first at most a turn of the ring past the last
	// applied: a number that jumps (a ring that does not read) is never taken, so it cannot set
	// the count beyond every record still to come.
	uint32 Expected = LastSequenceNumber + 1;
	for (int32 Turn = 0; Turn < UpdateRingSize; ++Turn)
	{
		const FSimpleAttributeValueUpdate Record = Updates[NextUpdateIndex];
		const bool bNext = Turn == 0 ? Record.SequenceNumber > LastSequenceNumber && Record.SequenceNumber - LastSequenceNumber <= UpdateRingSize
									 : Record.SequenceNumber == Expected;
		if (!bNext)
		{
			break;
		}
		if (Record.UpdateType == ValueSetType)
		{
			SetValue(Record.Value);
		}
		else if (Record.UpdateType == MaxSetType && Record.Value != MaxValue)
		{
			ApplyMax(Record.Value);
		}
		else if (Record.UpdateType == ConsumedType)
		{
			ApplyConsume();
		}
		LastSequenceNumber = Record.SequenceNumber;
		Expected = Record.SequenceNumber + 1;
		NextUpdateIndex = (NextUpdateIndex + 1) % UpdateRingSize;
	}
}
