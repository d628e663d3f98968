/*
 * Declares the replicated actor and component that give the net fuzz targets something to decode
 * into. Values travel from server to client through the registered properties, and calls travel
 * both ways through the Server, Client and NetMulticast functions. The handlers do nothing with
 * what they receive, so an input exercises the decoding, the dispatch and the one validation check
 * rather than any game logic.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "NetFuzzActor.generated.h"

// Three enumerators in a uint8: values 0 to 2 have a name, while a byte of 3 or more matches none.
UENUM()
enum class ENetFuzzMode : uint8
{
	Off,
	On,
	Broken,
};

// Nests a string and an array of names, so an array of entries makes the reader handle lengths
// inside lengths.
USTRUCT()
struct FNetFuzzEntry
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TArray<FName> Tags;
};

// A replicated subobject of the fuzzed actor.
UCLASS()
class UNetFuzzComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UNetFuzzComponent();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(ReplicatedUsing = OnRep_Level)
	int32 Level = 0;

	UFUNCTION()
	void OnRep_Level(int32 OldLevel) {}

	UFUNCTION(Server, Reliable)
	void ServerLevel(int32 NewLevel, const TArray<FNetFuzzEntry>& Entries);
	// Empty on purpose of decoding alone: the parameters, including the nested entries, are
	// already read when this runs.
	void ServerLevel_Implementation(int32 NewLevel, const TArray<FNetFuzzEntry>& Entries) {}
};

// An actor with a replicated property of every kind and remote calls of every kind, so that the
// packet reader's handlers all have something to read into.
UCLASS()
class ANetFuzzActor : public AActor
{
	GENERATED_BODY()

public:
	ANetFuzzActor();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(ReplicatedUsing = OnRep_Health)
	int32 Health = 100;

	UPROPERTY(Replicated)
	float Speed = 0.f;

	UPROPERTY(Replicated)
	ENetFuzzMode Mode = ENetFuzzMode::Off;

	UPROPERTY(Replicated)
	FString Title;

	UPROPERTY(Replicated)
	FName Tag;

	UPROPERTY(Replicated)
	FVector Spot = FVector::ZeroVector;

	UPROPERTY(Replicated)
	TArray<int32> Numbers;

	UPROPERTY(Replicated)
	TArray<FNetFuzzEntry> Entries;

	UPROPERTY(Replicated)
	FNetFuzzEntry Single;

	UPROPERTY(ReplicatedUsing = OnRep_Partner)
	AActor* Partner = nullptr;

	UPROPERTY(Replicated)
	bool bFlag = false;

	// Not marked Replicated: each side's constructor creates its own Part, and the component's
	// Level is what travels.
	UPROPERTY()
	UNetFuzzComponent* Part = nullptr;

	UFUNCTION()
	void OnRep_Health(int32 OldHealth) {}

	UFUNCTION()
	void OnRep_Partner() {}

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerCall(int32 Amount, const FString& Note, const TArray<int32>& Values, FVector Where, AActor* Target, ENetFuzzMode NewMode);
	// A false result makes the engine refuse the call and close the sender's connection: Amount -1
	// ends the session, while 0 or 3 goes on to the implementation.
	bool ServerCall_Validate(int32 Amount, const FString& Note, const TArray<int32>& Values, FVector Where, AActor* Target, ENetFuzzMode NewMode) { return Amount >= 0; }
	void ServerCall_Implementation(int32 Amount, const FString& Note, const TArray<int32>& Values, FVector Where, AActor* Target, ENetFuzzMode NewMode) {}

	UFUNCTION(Server, Unreliable)
	void ServerLoose(FName Name, bool bOn);
	void ServerLoose_Implementation(FName Name, bool bOn) {}

	UFUNCTION(Client, Reliable)
	void ClientCall(const FNetFuzzEntry& Entry, float Value);
	void ClientCall_Implementation(const FNetFuzzEntry& Entry, float Value) {}

	// Called on the server, it runs there as well as on the connected clients.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastCall(const TArray<FString>& Lines, int64 Big);
	void MulticastCall_Implementation(const TArray<FString>& Lines, int64 Big) {}
};
