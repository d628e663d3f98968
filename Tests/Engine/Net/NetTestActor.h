#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameState.h"
#include "NetTestActor.generated.h"

class ANetTestActor;

UENUM()
enum class ENetTestMode : uint8
{
	Idle,
	Running,
	Done,
};

USTRUCT()
struct FNetTestRecord
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY(NotReplicated)
	int32 LocalOnly = 0;
};

// Numbers and a reference, none of them strings or arrays: its key has one size.
USTRUCT()
struct FNetTestLink
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Strength = 0;

	UPROPERTY()
	ANetTestActor* Target = nullptr;
};

// A replicated object a component holds, one made with the component or at run time.
UCLASS()
class UNetTestPayload : public UObject
{
	GENERATED_BODY()

public:
	virtual bool IsSupportedForNetworking() const override { return true; }
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(Replicated)
	int32 Value = 0;
};

// A replicated component that counts what reaches it.
UCLASS()
class UNetTestComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UNetTestComponent();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual bool ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags) override;

	// Made with the component, so both peers have it under the same name.
	UPROPERTY()
	UNetTestPayload* Fixed = nullptr;

	// Replicated as subobjects of the actor, inside the component.
	UPROPERTY(Replicated)
	TArray<UNetTestPayload*> Payloads;

	UPROPERTY(ReplicatedUsing = OnRep_Level)
	int32 Level = 0;

	UFUNCTION()
	void OnRep_Level();

	UFUNCTION(Server, Reliable)
	void ServerBump(int32 Amount);
	void ServerBump_Implementation(int32 Amount);

	TArray<int32> SeenLevels;
	int32 ServerBumps = 0;
};

// A replicated actor with one property per replication rule, and calls that record arrival.
UCLASS()
class ANetTestActor : public AActor
{
	GENERATED_BODY()

public:
	ANetTestActor();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;

	UPROPERTY(ReplicatedUsing = OnRep_Health)
	int32 Health = 100;

	UPROPERTY(Replicated)
	int32 Armor = 0;

	UPROPERTY(ReplicatedUsing = OnRep_Pulse)
	int32 Pulse = 0;

	UPROPERTY(Replicated)
	int32 OwnerOnlyValue = 0;

	UPROPERTY(Replicated)
	int32 SkipOwnerValue = 0;

	UPROPERTY(Replicated)
	int32 SimulatedOnlyValue = 0;

	UPROPERTY(Replicated)
	int32 InitialOnlyValue = 0;

	UPROPERTY(Replicated)
	ENetTestMode Mode = ENetTestMode::Idle;

	UPROPERTY(Replicated)
	TArray<int32> Numbers;

	UPROPERTY(Replicated)
	FNetTestRecord Record;

	UPROPERTY(Replicated)
	TArray<FNetTestRecord> Records;

	UPROPERTY(Replicated)
	FString Title;

	UPROPERTY(Replicated)
	FVector Spot = FVector::ZeroVector;

	UPROPERTY(ReplicatedUsing = OnRep_Partner)
	ANetTestActor* Partner = nullptr;

	UPROPERTY()
	UNetTestComponent* Stats = nullptr;

	// Components of the actor, some made at run time on the server.
	UPROPERTY(ReplicatedUsing = OnRep_Parts)
	TArray<UNetTestComponent*> Parts;

	UFUNCTION()
	void OnRep_Parts();

	UPROPERTY(Replicated)
	FNetTestLink Link;

	UFUNCTION()
	void OnRep_Health(int32 OldHealth);

	UFUNCTION()
	void OnRep_Pulse();

	UFUNCTION()
	void OnRep_Partner();

	UFUNCTION(Server, Reliable)
	void ServerAdd(int32 Amount, const FString& Note);
	void ServerAdd_Implementation(int32 Amount, const FString& Note);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerChecked(int32 Amount);
	bool ServerChecked_Validate(int32 Amount);
	void ServerChecked_Implementation(int32 Amount);

	UFUNCTION(Server, Reliable)
	void ServerSetMode(ENetTestMode NewMode);
	void ServerSetMode_Implementation(ENetTestMode NewMode);

	UFUNCTION(Client, Reliable)
	void ClientTell(int32 Value);
	void ClientTell_Implementation(int32 Value);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastOrdered(int32 Value);
	void MulticastOrdered_Implementation(int32 Value);

	UFUNCTION(NetMulticast, Unreliable)
	void MulticastLoose(int32 Value);
	void MulticastLoose_Implementation(int32 Value);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastMet(ANetTestActor* Other);
	void MulticastMet_Implementation(ANetTestActor* Other);

	struct FHealthNotify
	{
		int32 OldHealth = 0;
		int32 NewHealth = 0;
		int32 ArmorSeen = 0;
	};
	TArray<FHealthNotify> HealthNotifies;
	int32 PulseNotifies = 0;
	int32 PartnerNotifies = 0;
	int32 PartsNotifies = 0;
	int32 HealthAtBeginPlay = -1;
	int32 StatsLevelAtBeginPlay = -1;
	TArray<int32> ServerAdds;
	TArray<FString> ServerNotes;
	// What each ServerAdd body was told of its sender, and of another call on the same actor.
	TArray<UNetConnection*> ServerAddSenders;
	TArray<UNetConnection*> OtherCallSenders;
	TArray<int32> ServerChecks;
	TArray<ENetTestMode> ServerModes;
	TArray<int32> ClientTells;
	TArray<int32> Ordered;
	// Health when each ordered multicast ran.
	TArray<int32> HealthAtOrdered;
	TArray<int32> Loose;
	// The actor each MulticastMet named, as this peer resolved it.
	TArray<ANetTestActor*> Met;
};

// A game state class no game mode names, for the fixture's game state choice.
UCLASS()
class ANetTestGameState : public AGameState
{
	GENERATED_BODY()
};
