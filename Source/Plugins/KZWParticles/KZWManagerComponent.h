#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Containers/RecordedCalls.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"
#include "KZWManagerComponent.generated.h"

class FKZWParticleEventStream;
class UKZWResourceManager;
class USkeletalMeshComponent;

// One refresh or deactivation of the particle components bound to a mesh.
struct KZWPARTICLES_API FKZWMeshComponentsCall
{
	bool bRefresh = false;
	TWeakObjectPtr<USkeletalMeshComponent> Mesh;
};

// Keeps one effect loaded while any copy of the handle lives; Release lets go early.
struct KZWPARTICLES_API FKZWEffectPreloadHandle
{
	FName EffectName;
	TSharedPtr<int32> Token;

	bool IsValid() const { return Token.IsValid(); }
	void Release() { Token.Reset(); }
};

// The particle manager a level places once: the world's particles are processed in its tick, so
// actors that feed the event stream add themselves as its tick prerequisites. It owns the
// resource manager and answers the effect preloads. Found per world with TryGetInstance.
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class KZWPARTICLES_API UKZWManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UKZWManagerComponent();
	explicit UKZWManagerComponent(const FObjectInitializer& ObjectInitializer);

	// The world's manager once it began play (and until it ends play), else null.
	static UKZWManagerComponent* TryGetInstance(const UObject* WorldContextObject);

	// The world's event stream that this manager processes.
	FKZWParticleEventStream* GetManager() const;
	UKZWResourceManager* GetResourceManager() const { return ResourceManager; }

	FKZWEffectPreloadHandle PreloadEffect(FName EffectName);
	// Whether a handle for the effect is still held.
	bool IsEffectPreloaded(FName EffectName) const;

	// The particle components of the world bound to the mesh: restarted with it, or deactivated.
	void RefreshSkeletalMeshOfComponentsUsingMesh(USkeletalMeshComponent* MeshComponent);
	void DeactivateComponentsUsingMesh(USkeletalMeshComponent* MeshComponent);
	// Both kinds of call, oldest first.
	const TRecordedCalls<FKZWMeshComponentsCall>& GetMeshComponentsCalls() const { return MeshComponentsCalls; }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	void InitManagerDefaults();

	UPROPERTY(Transient)
	UKZWResourceManager* ResourceManager = nullptr;

	TMap<FName, TArray<TWeakPtr<int32>>> Preloads;
	TRecordedCalls<FKZWMeshComponentsCall> MeshComponentsCalls{256};
};
