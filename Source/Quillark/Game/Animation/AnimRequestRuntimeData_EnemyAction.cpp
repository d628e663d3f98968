/*
 * Fills and replicates the parameters of an enemy action. Create leaves TiedRequestID at -1, so a
 * new object belongs to no request until its id is set.
 */
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"

#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"

UAnimRequestRuntimeData_EnemyAction* UAnimRequestRuntimeData_EnemyAction::Create(UObject* Outer, FVector InLocation, AActor* InTargetActor)
{
	UAnimRequestRuntimeData_EnemyAction* Data = NewObject<UAnimRequestRuntimeData_EnemyAction>(Outer);
	Data->Location = InLocation;
	Data->TargetActor = InTargetActor;
	return Data;
}

FString UAnimRequestRuntimeData_EnemyAction::ToString_Implementation() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), Location.X, Location.Y, Location.Z);
}

void UAnimRequestRuntimeData_EnemyAction::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// Registers TiedRequestID; without this call the location would arrive with no id to match it
	// to a request.
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UAnimRequestRuntimeData_EnemyAction, Location);
	DOREPLIFETIME(UAnimRequestRuntimeData_EnemyAction, TargetActor);
}
