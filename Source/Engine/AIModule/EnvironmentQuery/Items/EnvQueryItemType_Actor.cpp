/*
 * Packs an actor reference into a query's raw bytes as a weak pointer and unpacks it again as an
 * actor, location or rotation. The context helpers size the buffer and fill it through SetValue,
 * and the item getters read through GetValue, so both sides share one layout of ValueSize bytes
 * per actor.
 */
#include "EnvironmentQuery/Items/EnvQueryItemType_Actor.h"

#include "Components/SceneComponent.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "GameFramework/Actor.h"

#include <cstring>

UEnvQueryItemType_Actor::UEnvQueryItemType_Actor()
{
	// The static constant hides the inherited field of the same name, hence the qualified names.
	// Without this copy GetValueSize() would return 0.
	UEnvQueryItemType::ValueSize = UEnvQueryItemType_Actor::ValueSize;
}

AActor* UEnvQueryItemType_Actor::GetValue(const uint8* RawData)
{
	FWeakObjectPtr Weak;
	// Copying bytes avoids relying on RawData being aligned for a weak pointer.
	std::memcpy(static_cast<void*>(&Weak), RawData, sizeof(FWeakObjectPtr));
	return Cast<AActor>(Weak.Get());
}

void UEnvQueryItemType_Actor::SetValue(uint8* RawData, const AActor* Value)
{
	const FWeakObjectPtr Weak(const_cast<AActor*>(Value));
	std::memcpy(RawData, static_cast<const void*>(&Weak), sizeof(FWeakObjectPtr));
}

void UEnvQueryItemType_Actor::SetContextHelper(FEnvQueryContextData& ContextData, const AActor* SingleActor)
{
	ContextData.ValueType = UEnvQueryItemType_Actor::StaticClass();
	ContextData.NumValues = 1;
	ContextData.RawData.SetNumZeroed(ValueSize);
	SetValue(ContextData.RawData.GetData(), SingleActor);
}

void UEnvQueryItemType_Actor::SetContextHelper(FEnvQueryContextData& ContextData, const TArray<AActor*>& MultipleActors)
{
	ContextData.ValueType = UEnvQueryItemType_Actor::StaticClass();
	ContextData.NumValues = MultipleActors.Num();
	// Null entries keep their slot, so value N always matches MultipleActors[N].
	ContextData.RawData.SetNumZeroed(MultipleActors.Num() * ValueSize);
	for (int32 Index = 0; Index < MultipleActors.Num(); ++Index)
	{
		SetValue(ContextData.RawData.GetData() + Index * ValueSize, MultipleActors[Index]);
	}
}

FVector UEnvQueryItemType_Actor::GetItemLocation(const uint8* RawData) const
{
	const AActor* Actor = GetValue(RawData);
	return Actor != nullptr && Actor->GetRootComponent() != nullptr ? Actor->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
}

FRotator UEnvQueryItemType_Actor::GetItemRotation(const uint8* RawData) const
{
	const AActor* Actor = GetValue(RawData);
	return Actor != nullptr ? Actor->GetActorRotation() : FRotator::ZeroRotator;
}
