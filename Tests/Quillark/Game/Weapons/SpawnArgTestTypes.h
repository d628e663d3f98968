#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/SpawnArg.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "SpawnArgTestTypes.generated.h"

UENUM()
enum class ESpawnArgTestMode : uint8
{
	Off,
	Slow,
	Fast = 5,
};

USTRUCT()
struct FSpawnArgTestStruct
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	float Scale = 1.f;

	UPROPERTY()
	FString Label;
};

// A target with a property of every kind spawn arguments address.
UCLASS()
class USpawnArgTestTarget : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 IntValue = 0;

	UPROPERTY()
	float FloatValue = 0.f;

	UPROPERTY()
	bool bFlag = false;

	UPROPERTY()
	ESpawnArgTestMode Mode = ESpawnArgTestMode::Off;

	UPROPERTY()
	FText Text;

	UPROPERTY()
	FName NameValue;

	UPROPERTY()
	FString StringValue;

	UPROPERTY()
	TSubclassOf<AActor> ActorClass;

	UPROPERTY()
	TSoftObjectPtr<UObject> SoftRef;

	UPROPERTY()
	USpawnArgTestTarget* Child = nullptr;

	UPROPERTY()
	FSpawnArgTestStruct StructValue;

	UPROPERTY()
	FVector Location = FVector::ZeroVector;

	UPROPERTY()
	TArray<int32> Ints;

	UPROPERTY()
	TArray<float> Floats;

	UPROPERTY()
	TArray<bool> Bools;

	UPROPERTY()
	TArray<FString> Strings;

	UPROPERTY()
	TArray<FName> Names;

	UPROPERTY()
	TArray<ESpawnArgTestMode> Modes;

	UPROPERTY()
	TArray<TSubclassOf<AActor>> ActorClasses;

	UPROPERTY()
	TArray<FVector> Vectors;

	UPROPERTY()
	TSet<FName> NameSet;

	UPROPERTY()
	TArray<FSpawnArgTestStruct> Structs;

	UPROPERTY()
	TArray<USpawnArgTestTarget*> Children;

	UPROPERTY()
	TArray<FSpawnArg> Args;
};

// Inherited properties are found as well.
UCLASS()
class USpawnArgTestDerived : public USpawnArgTestTarget
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 DerivedValue = 0;
};

// An actor class for class-valued arguments.
UCLASS()
class ASpawnArgTestActor : public AActor
{
	GENERATED_BODY()
};

// A replicated holder of spawn arguments, sent as a property and as call parameters.
UCLASS()
class ASpawnArgNetActor : public AActor
{
	GENERATED_BODY()

public:
	ASpawnArgNetActor();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(NetMulticast, Reliable)
	void MulticastArgs(const TArray<FSpawnArg>& InArgs, int32 Tag);
	void MulticastArgs_Implementation(const TArray<FSpawnArg>& InArgs, int32 Tag);

	UPROPERTY(Replicated)
	TArray<FSpawnArg> Args;

	// What arrived by call, with its tag; the tags of calls that ran.
	TArray<FSpawnArg> Received;
	TArray<int32> ReceivedTags;
};
