#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GenericReplicateObjectsComponent.generated.h"

/**
 * Replicates any sub-objects of its actor to clients. Every object of either list travels as a
 * sub-object on every update; InitialOnlyReplicatedList itself reaches a client once, with the
 * actor, while AlwaysReplicatedList follows every change. A client holds null where an entry did
 * not resolve there.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UGenericReplicateObjectsComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UGenericReplicateObjectsComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual bool ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags) override;

	UPROPERTY(Replicated, BlueprintReadWrite, Category = "Replication")
	TArray<UObject*> InitialOnlyReplicatedList;

	UPROPERTY(Replicated, BlueprintReadWrite, Category = "Replication")
	TArray<UObject*> AlwaysReplicatedList;
};
