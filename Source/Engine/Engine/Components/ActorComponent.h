#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;
class ULevel;
class FOutBunch;
class UActorChannel;
struct FReplicationFlags;
struct FLifetimeProperty;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorComponentActivatedSignature, UActorComponent*, Component, bool, bReset);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorComponentDeactivateSignature, UActorComponent*, Component);

// A piece of an actor. Registering places it in the owner's world; a component registered after
// its owner began play begins play itself at registration. Ticks: PrimaryComponentTick
// (TickComponent, group TG_DuringPhysics by default) and SecondaryComponentTick
// (TickComponentSecondary, in the frame's secondary pass); both are registered when the
// component begins play and can ever tick.
UCLASS(BlueprintType, Blueprintable, Abstract, Config = Engine)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent();
	explicit UActorComponent(const FObjectInitializer& ObjectInitializer);

	FActorComponentTickFunction PrimaryComponentTick;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tags")
	TArray<FName> ComponentTags;

	// Activate at registration once the owner is initialised.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Activation")
	uint8 bAutoActivate : 1;

	// InitializeComponent runs at the owner's initialisation (or at registration after it).
	uint8 bWantsInitializeComponent : 1;

	UPROPERTY(EditAnywhere, Category = "Navigation")
	bool bCanEverAffectNavigation = true;

	virtual UWorld* GetWorld() const override;
	UFUNCTION(BlueprintCallable, Category = "Components")
	AActor* GetOwner() const { return OwnerPrivate; }
	template <class T>
	T* GetOwner() const { return Cast<T>(OwnerPrivate); }
	ENetRole GetOwnerRole() const;
	ENetMode GetNetMode() const;
	bool IsNetMode(ENetMode Mode) const { return GetNetMode() == Mode; }
	ULevel* GetComponentLevel() const;

	// Registration.
	void RegisterComponent();
	void RegisterComponentWithWorld(UWorld* InWorld);
	void UnregisterComponent();
	void ReregisterComponent();
	UFUNCTION(BlueprintCallable, Category = "Components", meta = (DisplayName = "DestroyComponent"))
	virtual void DestroyComponent(bool bPromoteChildren = false);
	bool IsRegistered() const { return bRegistered; }
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	// Life cycle.
	// Forgets the lighting built for the component; this layer builds no lighting, so nothing is kept.
	virtual void InvalidateLightingCacheDetailed(bool bInvalidateBuildEnqueuedLighting, bool bTranslationOnly) {}
	virtual void OnRegister() {}
	virtual void OnUnregister() {}
	virtual void InitializeComponent();
	virtual void UninitializeComponent();
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void OnComponentCreated() {}
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy) {}
	bool HasBeenInitialized() const { return bHasBeenInitialized; }
	bool HasBegunPlay() const { return bHasBegunPlay; }

	// Ticking.
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) {}
	virtual void TickComponentSecondary(float DeltaTime, ELevelTick TickType, FActorComponentSecondaryTickFunction* ThisTickFunction) {}

	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	virtual void SetComponentTickEnabled(bool bEnabled);
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	void SetComponentTickInterval(float TickInterval) { PrimaryComponentTick.UpdateTickIntervalAndCoolDown(TickInterval); }
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	float GetComponentTickInterval() const { return PrimaryComponentTick.TickInterval; }
	void SetComponentSecondaryTickEnabled(bool bEnabled);
	bool IsComponentSecondaryTickEnabled() const { return SecondaryComponentTick.IsTickFunctionEnabled(); }
	void SetTickGroup(ETickingGroup NewTickGroup) { PrimaryComponentTick.TickGroup = NewTickGroup; }
	virtual void SetTickableWhenPaused(bool bTickableWhenPaused);

	void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
	void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
	void RemoveTickPrerequisiteActor(AActor* PrerequisiteActor);
	void RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);

	virtual void RegisterComponentTickFunctions(bool bRegister);

	// Activation.
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void Activate(bool bReset = false);
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void Deactivate();
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void SetActive(bool bNewActive, bool bReset = false);
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void ToggleActive();
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	bool IsActive() const { return bIsActive; }
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	// Whether the component may shape the navigation mesh; kept, the navigation reads no
	// component flags.
	void SetCanEverAffectNavigation(bool bRelevant) { bCanEverAffectNavigation = bRelevant; }
	bool CanEverAffectNavigation() const { return bCanEverAffectNavigation; }
	virtual void SetAutoActivate(bool bNewAutoActivate) { bAutoActivate = bNewAutoActivate; }

	// Replication.
	UFUNCTION(BlueprintCallable, Category = "Components")
	void SetIsReplicated(bool bShouldReplicate);
	bool GetIsReplicated() const { return bReplicates; }
	bool IsReplicatedByDefault() const { return bReplicates; }
	void SetIsReplicatedByDefault(bool bNewReplicates);
	// Moves whenever any component's replication is switched, so an actor can keep the list of
	// its replicated components until it does (or its owned components change).
	static uint32 GetReplicationSwitchSerial() { return ReplicationSwitchSerial; }
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// Replication (Net/ComponentReplication.cpp): calls go where the owning actor's go.
	virtual bool ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags);
	virtual int32 GetFunctionCallspace(UFunction* Function, FFrame* Stack) override;
	virtual bool CallRemoteFunction(UFunction* Function, void* Parms, FOutParmRec* OutParms, FFrame* Stack) override;
	// A client's copy follows the server's activation: its tick runs while it is active.
	UFUNCTION()
	virtual void OnRep_IsActive();

	// Inline: per-frame walks over components ask it of each.
	UFUNCTION(BlueprintCallable, Category = "Components")
	bool ComponentHasTag(FName Tag) const { return Tag != NAME_None && ComponentTags.Contains(Tag); }

protected:
	void SetActiveFlag(bool bNewIsActive) { bIsActive = bNewIsActive; }
	// Whether Activate may switch the component on: by default, while it is inactive.
	virtual bool ShouldActivate() const { return !bIsActive; }

	UPROPERTY(ReplicatedUsing = OnRep_IsActive, Transient)
	uint8 bIsActive : 1;

	UPROPERTY(Replicated, EditDefaultsOnly, Category = "ComponentReplication", meta = (DisplayName = "Component Replicates"))
	uint8 bReplicates : 1;

private:
	void InitComponentDefaults();

	static uint32 ReplicationSwitchSerial;
	bool SetupTickFunction(FTickFunction& TickFunction);

	UPROPERTY(Transient)
	AActor* OwnerPrivate = nullptr;

	UPROPERTY(Transient)
	UWorld* WorldPrivate = nullptr;

	bool bRegistered = false;
	bool bHasBeenInitialized = false;
	bool bHasBegunPlay = false;
	bool bIsBeingDestroyed = false;

	friend class AActor;

public:
	// These come last, behind the fields a per-frame walk over the components reads (the tick
	// function, the tags, the active flag, the owner and world), so those share the object's
	// first cache lines.

	// Starts unable to tick; set bCanEverTick in the constructor to use it.
	FActorComponentSecondaryTickFunction SecondaryComponentTick;

	UPROPERTY(BlueprintAssignable, Category = "Components|Activation")
	FActorComponentActivatedSignature OnComponentActivated;

	UPROPERTY(BlueprintAssignable, Category = "Components|Activation")
	FActorComponentDeactivateSignature OnComponentDeactivated;
};
