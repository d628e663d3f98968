#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"
#include "CoinDropComponent.generated.h"

class ACollectibleBase;
class AController;
class UDamageType;
struct FCorvainDamageEvent;

// Scatters a pickup each time its owner takes damage: one of CollectibleClass per hit, flying out
// from the owner, whatever the damage.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCoinDropComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UCoinDropComponent();

	virtual void BeginPlay() override;

	void SpawnCollectible() const;

	UFUNCTION()
	void OnDamageTakenHealthComponent(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnDamageTakenGeneric(AActor* DamagedActor, float Damage, const UDamageType* DamageType, AController* InstigatedBy, AActor* DamageCauser);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	TSubclassOf<ACollectibleBase> CollectibleClass;
};
