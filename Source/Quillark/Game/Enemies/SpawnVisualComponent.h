#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "SpawnVisualComponent.generated.h"

class AEnemyBase;
class UKZWParticleComponent;

UENUM(BlueprintType)
enum class ESpawnVisualDurationType : uint8
{
	DefaultGlobal = 0,
	MatchAnimation = 1,
	Custom = 2,
};

// One way an enemy can appear: an animation, an effect counting its "phase" from 0 to 1, the body
// hidden and its behaviours held, for a while.
USTRUCT(BlueprintType)
struct QUILLARK_API FSpawnVisual
{
	GENERATED_BODY()

	// How the enemy was spawned: the component plays one visual of its own category.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	FName Category;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	bool bHideMesh = false;
	// Skipped without description data.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	FAnimationRequestDescriptor Anim;
	// The enemy's particle component to start, by name.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	FName VFXComponent;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	FName SkeletalMeshName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	ESpawnVisualDurationType DurationType = ESpawnVisualDurationType::DefaultGlobal;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	float CustomDuration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	bool bBlockControllerBehaviors = false;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FEnemySpawnVisualSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawn")
	TArray<FSpawnVisual> SpawnVisuals;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSpawnVisualStarted, float, Duration);

// The effect an enemy shows while it materialises: on its first tick one visual of the spawn
// category, picked at random, plays for its duration; then the component stops ticking.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USpawnVisualComponent : public UActorComponent, public IAnimationRequestSource
{
	GENERATED_BODY()

public:
	USpawnVisualComponent();
	explicit USpawnVisualComponent(const FObjectInitializer& ObjectInitializer);

	// Before the first tick, or it changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Spawn")
	void SetSpawnCategory(FName InCategory) { SpawnCategory = InCategory; }
	void AddSpawnVisuals(const TArray<FSpawnVisual>& Visuals);
	void ApplySpawnVisualSettings(const FEnemySpawnVisualSettings& Settings) { AddSpawnVisuals(Settings.SpawnVisuals); }

	const FSpawnVisual* GetActiveSpawnVisual() const { return SpawnVisuals.IsValidIndex(ActiveIndex) ? &SpawnVisuals[ActiveIndex] : nullptr; }
	float GetElapsedTime() const { return ElapsedTime; }

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(BlueprintAssignable, Category = "Spawn")
	FSpawnVisualStarted OnSpawnVisualStarted;

	// Candidates a category is chosen among; more are left out.
	static constexpr int32 MaxCandidates = 64;

private:
	void InitSpawnVisualDefaults();
	int32 ChooseSpawnVisual() const;
	void DoSpawnVisuals();
	void EndSpawnVisual();
	float GetActiveSpawnVisualDuration() const;
	UKZWParticleComponent* GetParticleComponentForSpawnVisual(const FSpawnVisual& Visual) const;

	TArray<FSpawnVisual> SpawnVisuals;
	FName SpawnCategory;
	UPROPERTY(Transient)
	AEnemyBase* Enemy = nullptr;
	// By position: visuals appended later cannot leave it dangling.
	int32 ActiveIndex = INDEX_NONE;
	UPROPERTY(Transient)
	UKZWParticleComponent* ActiveParticles = nullptr;
	float ElapsedTime = 0.f;
	bool bStarted = false;
};
