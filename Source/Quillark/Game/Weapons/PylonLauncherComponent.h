#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "WorldCollision.h"
#include "ZRNActor.h"
#include "PylonLauncherComponent.generated.h"

class APylonLauncherPylon;
class UAkAudioEvent;
class UAkComponent;
class UCorvainDamageType;
class UKZWParticleComponent;

UENUM(BlueprintType)
enum class EPylonConnectionMode : uint8
{
	// Too far apart, or out of sight of each other: no beam.
	NoConnection = 0,
	// A live beam: swept for targets, may carry a sound emitter.
	Connected = 1,
	// Very close, or close on the same actor: shown, and only the actors the pylons stick to are hurt.
	ConnectedButDamageAttachedOnly = 2,
	// Would double an earlier live beam: shown, neither swept nor damaging.
	ConnectedDuplicate = 3,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FPylonConnection
{
	GENERATED_BODY()

	// Both pylons live and neither dying.
	bool IsValid() const;
	// Stores the mode; the beam effect shows for every mode but NoConnection.
	void SetMode(EPylonConnectionMode NewMode);

	UPROPERTY(BlueprintReadOnly, Category = "Pylon")
	APylonLauncherPylon* A = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Pylon")
	APylonLauncherPylon* B = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Pylon")
	UKZWParticleComponent* ConnectionEffect = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Pylon")
	EPylonConnectionMode Mode = EPylonConnectionMode::NoConnection;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FPylonConnectionAudio
{
	GENERATED_BODY()

	FVector Location = FVector::ZeroVector;
	float DistanceSquared = 0.f;

	UPROPERTY()
	UKZWParticleComponent* ConnectionEffect = nullptr;

	UPROPERTY()
	UAkComponent* AkComponent = nullptr;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FPylonDamageEntry
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Pylon")
	UObject* Target = nullptr;

	// Zero: no location.
	UPROPERTY(BlueprintReadWrite, Category = "Pylon")
	FVector Location = FVector::ZeroVector;

	UPROPERTY(BlueprintReadWrite, Category = "Pylon")
	float Damage = 0.f;
};

// A pylon the launcher shoots; its beams start and end at BeamOrigin. Its developer window shows
// its id, whether it is dying and where its beams start.
UCLASS(Blueprintable)
class QUILLARK_API APylonLauncherPylon : public AZRNActor
{
	GENERATED_BODY()

public:
	APylonLauncherPylon();

	virtual void BeginPlay() override;
	virtual void OnDrawDeveloperGUI() override;

	FVector GetBeamOriginLocation() const;

	// Its index in the launcher's list, rewritten on every reconnection.
	UPROPERTY(BlueprintReadOnly, Category = "Pylon")
	int32 TransientId = 0;

	// Set by content as the pylon goes away: its connections are inert.
	UPROPERTY(BlueprintReadWrite, Category = "Pylon")
	bool bDying = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	FName BeamOriginName = TEXT("BeamPoint");

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Pylon")
	USceneComponent* BeamOrigin = nullptr;
};

/*
 * The pylon launcher's graph: every pair of the pylons content adds is a connection whose mode
 * the distance and a line of sight decide (one sight test a call, cycling), drawn by a pooled
 * beam effect, heard through at most a few pooled loop emitters nearest the listener, swept for
 * targets (at once, or through the engine's asynchronous sweeps collected on a later call) and
 * turned by content into damage that is dealt a few targets a call. Content drives every step;
 * the component has no tick of its own. The pair walk is quadratic by design; the working sets
 * live inline up to 20 pylons and 8 emitters and go to the heap beyond.
 *
 * Split by topic: PylonLauncherComponent.cpp (pylons, graph, modes, pools),
 * PylonLauncherComponentAudio.cpp (emitters), PylonLauncherComponentHits.cpp (sweeps, damage).
 */
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPylonLauncherComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPylonLauncherComponent();

	static constexpr int32 InlinePylons = 20;
	static constexpr int32 InlineEmitters = 8;

	UFUNCTION(BlueprintCallable, Category = "Pylon")
	void AddDamage(const FPylonDamageEntry& Entry);

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	TSubclassOf<UCorvainDamageType> DamageTypeClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	float MaxPylonConnectionDistance = 3000.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	int32 MaxEnemiesDamagedPerFrame = 2;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	float BeamDamageRadius = 80.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	// The object types the beam sweeps look for.
	TArray<TEnumAsByte<ECollisionChannel>> ObjectTypesToDamage;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	TEnumAsByte<ECollisionChannel> LOSTraceChannel = ECC_Visibility;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	FName BeamEffectName = TEXT("Weapons.PylonGun.Details.BoltBase");

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pylon")
	FLinearColor BeamColor = FLinearColor(1.f, 0.032f, 0.038f, 1.f);

	UPROPERTY(EditAnywhere, Category = "Pylon|Audio")
	UAkAudioEvent* Audio_PlayPylonConnectionSound = nullptr;

	UPROPERTY(EditAnywhere, Category = "Pylon|Audio")
	UAkAudioEvent* Audio_StopPylonConnectionSound = nullptr;

	UPROPERTY(EditAnywhere, Category = "Pylon|Audio")
	UAkAudioEvent* Audio_PlayPylonConnectionExpireSound = nullptr;

	UPROPERTY(EditAnywhere, Category = "Pylon|Audio")
	int32 Audio_MaxConnectionEmitters = 8;

	UPROPERTY(EditAnywhere, Category = "Pylon|Audio")
	float Audio_MinConnectionEmitterSpacing = 150.f;

	UPROPERTY(EditAnywhere, Category = "Pylon|Audio")
	float Audio_DeadzoneSizeAtEndOfConnection = 200.f;

	UPROPERTY(EditAnywhere, Category = "Pylon|Audio")
	float Audio_ConnectionEmitterMaxDistance = 5000.f;

	UPROPERTY(EditAnywhere, Category = "Pylon|Audio")
	float Audio_TargetLocationPlayerFactor = 0.8f;

	UPROPERTY(BlueprintReadWrite, Category = "Pylon")
	TArray<APylonLauncherPylon*> Pylons;

	UPROPERTY(BlueprintReadOnly, Category = "Pylon")
	TArray<FPylonConnection> PylonConnections;

	UPROPERTY(BlueprintReadOnly, Category = "Pylon")
	TArray<FPylonDamageEntry> PendingDamages;

	UPROPERTY(Transient)
	TArray<UKZWParticleComponent*> AllParticleComponents;

	UPROPERTY(Transient)
	TArray<UKZWParticleComponent*> FreeParticleComponents;

	UPROPERTY(Transient)
	TArray<UAkComponent*> AllAkComponents;

	UPROPERTY(Transient)
	TArray<UAkComponent*> FreeAkComponents;

	UPROPERTY(Transient)
	TArray<FPylonConnectionAudio> AudioConnections;

protected:
	UFUNCTION(BlueprintCallable, Category = "Pylon")
	void UpdateConnections(bool bUpdateAudio);
	UFUNCTION(BlueprintCallable, Category = "Pylon")
	void TraceBeamHits();
	UFUNCTION(BlueprintCallable, Category = "Pylon")
	void ProcessAsyncTraceResults();
	UFUNCTION(BlueprintImplementableEvent, Category = "Pylon")
	void ProcessBeamHits(const TMap<AActor*, UKZWParticleComponent*>& BeamHits);
	// True when no damage is left pending.
	UFUNCTION(BlueprintCallable, Category = "Pylon")
	bool HandleDealDamage();
	UFUNCTION(BlueprintCallable, Category = "Pylon")
	void MarkConnectionsDirty();
	UFUNCTION(BlueprintCallable, Category = "Pylon")
	void RemoveDeadPylons();
	UFUNCTION(BlueprintPure, Category = "Pylon")
	bool IsValidConnection(const FPylonConnection& Connection) const { return Connection.IsValid(); }
	UFUNCTION(BlueprintPure, Category = "Pylon")
	const TArray<UAkComponent*>& GetAllAkComponents() const { return AllAkComponents; }
	UFUNCTION(BlueprintCallable, Category = "Pylon")
	void Cleanup();

	void ReconnectPylons();
	void AdvanceConnectionLOSRaycastIndex();

	// The hits a sweep found, by actor, with the beam that found them; the native form of what
	// ProcessBeamHits receives (content overrides the event).
	virtual void DeliverBeamHits(const TMap<AActor*, UKZWParticleComponent*>& BeamHits) { ProcessBeamHits(BeamHits); }

	int32 ConnectionLOSRaycastIndex = 0;
	bool bConnectionsDirty = false;

private:
	using FActorList = TArray<AActor*, TInlineAllocator<InlinePylons>>;

	// One call's duplicate test, by pylon (TransientId): whether a live connection uses it, and
	// whether it lies within the duplicate distance of a pylon that does. A pylon joins at most
	// once, so the marks cost one walk over the pylons each and every connection's test is
	// constant: the test no longer grows with the pylons times the connections.
	struct FDuplicateMarks
	{
		TArray<bool, TInlineAllocator<InlinePylons>> Live;
		TArray<bool, TInlineAllocator<InlinePylons>> Near;
	};

	// Decides one connection's mode by distance, or by its line of sight when it is its turn.
	void UpdateConnectionMode(int32 Index, const FVector& A, const FVector& B);
	void MarkDuplicate(FPylonConnection& Connection, const FVector& A, const FVector& B, FDuplicateMarks& Marks) const;
	void MarkLive(int32 PylonIndex, const FVector& Location, FDuplicateMarks& Marks) const;
	bool IsListed(const APylonLauncherPylon* Pylon) const;
	bool FindAudioTarget(FVector& OutTarget) const;
	void AddAudioCandidate(TArray<FPylonConnectionAudio, TInlineAllocator<InlineEmitters>>& Candidates, const FPylonConnection& Connection, const FVector& A,
		const FVector& B, const FVector& Target) const;
	void AssignEmitters(TArray<FPylonConnectionAudio, TInlineAllocator<InlineEmitters>>& Candidates);
	// The actors the pylons of live and attached-only connections stick to, once each.
	void CollectAttachedActors(FActorList& OutActors, TMap<AActor*, UKZWParticleComponent*>* OutHits) const;

	UKZWParticleComponent* AssignBeamParticle();
	void ReturnBeamParticle(UKZWParticleComponent* Effect);
	UAkComponent* AssignAkComponent();
	void ReturnAkComponent(UAkComponent* Component);

	TArray<FTraceHandle> PendingTraceHandles;
	TArray<UKZWParticleComponent*> PendingTraceEffects;
	bool bAsyncResultsPending = false;
};
