#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CountdownTime.h"
#include "Game/LevelGen/LevelGenLocatorSpawnInfoInterface.h"
#include "PreventFallingOffWorld.generated.h"

class UPrimitiveComponent;
struct FHitResult;

UENUM(BlueprintType)
enum class ELocationAdjustementMethod : uint8
{
	None = 0,
	LineTrace = 1,
	// Physics drops the actor from just above its spawn point until it touches something.
	Physics = 2,
};

UENUM(BlueprintType)
enum class EOnActorHit : uint8
{
	None = 0,
	DisablePhysics = 1,
	DisablePhysicsAndAttach = 2,
};

// Keeps a physics-simulated actor from falling through or off the level when it appears: a
// level-placed or generator-spawned actor can lose its physics and be put on the ground (a
// downward trace, or a physics drop retried up to ten times before a trace), and an actor spawned
// at run time in the persistent level can be snapped to the ground below its spawn point.
// Checks every 0.25 s; the physics options need a primitive root component.
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPreventFallingOffWorld : public UActorComponent, public ILevelGenLocatorSpawnInfoInterface
{
	GENERATED_BODY()

public:
	UPreventFallingOffWorld();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void SetRadudSpawnInfo(int32 RoomIndex, int32 SpawnIndex, ULevelGenRoomLocator* Locator) override;

	// The root simulates physics exactly when bDisablePhysics is false.
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void DisableOwnerSimulatedPhysics(const FString& ReasonToDisablePhysics, bool bDisablePhysics);

	void HandleHandplacedActorSpawn(ELocationAdjustementMethod Method);
	void HandleRuntimeActorSpawn();
	bool DoLineTraceLocationAdjustment();
	void StartPhysicsLocationAdjustment();
	void StopPhysicsLocationAdjustment();
	void DoPhysicsAdjustmentTimer();

	bool IsPhysicsAdjustmentActive() const { return bPhysicsAdjustmentActive; }
	int32 GetPhysicsAdjustmentAttempts() const { return PhysicsAdjustmentAttempts; }

	UPROPERTY(EditAnywhere, Category = "Physics")
	bool bDisableComponent = false;
	UPROPERTY(EditDefaultsOnly, Category = "Physics")
	bool bDisableSimulatePhysicsOnRadudSpawns = false;
	UPROPERTY(EditDefaultsOnly, Category = "Physics")
	bool bDisableSimulatePhysicsOnLevelPlacedActors = false;
	UPROPERTY(EditDefaultsOnly, Category = "Physics")
	bool bAdjustLocationToGround = false;
	UPROPERTY(EditDefaultsOnly, Category = "Physics")
	ELocationAdjustementMethod LocationAdjustmentMethod = ELocationAdjustementMethod::None;
	UPROPERTY(EditDefaultsOnly, Category = "Physics")
	EOnActorHit ActorHitOption = EOnActorHit::None;
	UPROPERTY(EditDefaultsOnly, Category = "Physics")
	bool bAdjustRuntimeSpawnedActorLocationToGround = false;
	// Height above the ground of the run-time spawn snap, cm.
	UPROPERTY(EditDefaultsOnly, Category = "Physics")
	float RuntimeSpawnedActorHeightAdjustmentAmount = 100.f;
	// Time left of one physics drop.
	UPROPERTY(Transient)
	FCountdownTime PhysicsAdjustmentTimer;
	UPROPERTY(EditDefaultsOnly, Category = "Physics", meta = (EditConst))
	bool bShowExtraPhysicsOptions = false;
	UPROPERTY(EditDefaultsOnly, Category = "Physics", meta = (EditConst))
	bool bShowLocationAdjustmentOptions = false;
	UPROPERTY(EditDefaultsOnly, Category = "Physics", meta = (EditConst))
	bool bShowActorHitOptions = false;

protected:
	UFUNCTION()
	void OnRootPhysicsHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit);

private:
	UPrimitiveComponent* GetRootPrimitive() const;
	bool TraceGround(float Up, float Down, FVector& OutLocation) const;
	bool IsOwnerInPersistentLevel() const;
	void AdjustAfterPhysicsOff();

	int32 RadudRoomIndex = INDEX_NONE;
	bool bInitialCheckDone = false;
	FVector SpawnLocation = FVector::ZeroVector;
	int32 MaxPhysicsAdjustmentAttempts = 10;
	int32 PhysicsAdjustmentAttempts = 0;
	bool bPhysicsAdjustmentActive = false;
	bool bSpawnedThroughRadud = false;
};
