#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SpawnerSphereActor.generated.h"

class USphereComponent;

// How a spawner area tests a placement: a ground enemy's trace starts above the disc, an air
// enemy's at its centre.
UENUM(BlueprintType)
enum class ESpawnerVisibilityCheckType : uint8
{
	GroundEnemy = 0,
	AirEnemy = 1,
};

// One spawner area of a room: the disc its category's enemies are placed in. Hidden in game.
UCLASS()
class QUILLARK_API ASpawnerSphereActor : public AActor
{
	GENERATED_BODY()

public:
	ASpawnerSphereActor();

	virtual void PostLoad() override;

	// The root component's world location (zero without one).
	FVector GetAreaLocation() const;
	// The sphere's radius times the smallest absolute axis of its world scale.
	float GetAreaRadius() const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawning")
	USphereComponent* Sphere = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawning")
	FName Category;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawning")
	ESpawnerVisibilityCheckType VisibilityCheckType = ESpawnerVisibilityCheckType::GroundEnemy;

	// The sphere's colour from its category's name, so that areas of one category look alike:
	// each channel between 0.3 and 1.
	void UpdateShapeColor();
};
