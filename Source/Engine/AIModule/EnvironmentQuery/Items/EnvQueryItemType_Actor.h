#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/Items/EnvQueryItemType.h"
#include "EnvQueryItemType_Actor.generated.h"

class AActor;
struct FEnvQueryContextData;

// An actor, held weakly: a destroyed actor reads as null, at the origin.
UCLASS()
class AIMODULE_API UEnvQueryItemType_Actor : public UEnvQueryItemType_VectorBase
{
	GENERATED_BODY()

public:
	UEnvQueryItemType_Actor();

	static constexpr int32 ValueSize = sizeof(FWeakObjectPtr);

	static AActor* GetValue(const uint8* RawData);
	static void SetValue(uint8* RawData, const AActor* Value);
	static void SetContextHelper(FEnvQueryContextData& ContextData, const AActor* SingleActor);
	static void SetContextHelper(FEnvQueryContextData& ContextData, const TArray<AActor*>& MultipleActors);

	// The actor's root component's world location; the origin for one without a root or a gone one.
	virtual FVector GetItemLocation(const uint8* RawData) const override;
	virtual FRotator GetItemRotation(const uint8* RawData) const override;
};
