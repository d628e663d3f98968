#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "KZWParticleEventStream.h"
#include "UObject/WeakObjectPtr.h"
#include "KZWParticleComponent.generated.h"

class UKZWParticleComponent;
class UObject;

// One event a particle of an effect raised (a spark landing, a drop hitting the ground): its
// name, the particle's id, where it was and the six values the effect attached.
USTRUCT(BlueprintType)
struct KZWPARTICLES_API FKZWParticleEventArgs
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "KZW")
	FName EventName;

	UPROPERTY(BlueprintReadOnly, Category = "KZW")
	int32 ParticleId = 0;

	UPROPERTY(BlueprintReadOnly, Category = "KZW")
	FVector Position = FVector::ZeroVector;

	static constexpr int32 NumPayloadValues = 6;
	float Payload[NumPayloadValues] = {};
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FKZWEffectNotifySignature, UKZWParticleComponent*, Component);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FKZWParticleEventSignature, UKZWParticleComponent*, Component, const FKZWParticleEventArgs&, Args);

// What was asked of a particle component, one entry per call.
enum class EKZWParticleComponentCallKind : uint8
{
	SetEffect,
	Parameter,
	ObjectParameter,
	SkeletalMesh,
	Activate,
	Deactivate,
};

// One recorded call: the parameter (or effect) name, its value or object, and for Activate
// whether it reset the effect (Value.Int 1).
struct KZWPARTICLES_API FKZWParticleComponentCall
{
	EKZWParticleComponentCallKind Kind = EKZWParticleComponentCallKind::Activate;
	FName Name;
	FKZWParticleArgValue Value;
	TWeakObjectPtr<UObject> Object;
};

// One effect of the particle system placed in the world: an effect name and its named inputs.
// The particle system is outside this system; the component keeps what it was asked (the latest
// value of every parameter and the script of calls in order) so tests can read it back.
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class KZWPARTICLES_API UKZWParticleComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UKZWParticleComponent();
	explicit UKZWParticleComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "KZW")
	FName EffectName;

	// The effect's own duration (seconds; 0 keeps the effect's) and option bits.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	float Duration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	int32 OptionFlags = 0;

	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetEffectName(FName NewEffectName);
	FName GetEffectName() const { return EffectName; }

	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetFloatParameter(FName ParameterName, float Value);
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetIntParameter(FName ParameterName, int32 Value);
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetVectorParameter(FName ParameterName, FVector Value);
	void SetFloat3Parameter(FName ParameterName, const FVector& Value) { SetVectorParameter(ParameterName, Value); }
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetColorParameter(FName ParameterName, FLinearColor Value);
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetFloat4Parameter(FName ParameterName, FVector4 Value);
	// A static mesh (or any other asset) the effect emits from.
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetStaticMeshParameter(FName ParameterName, UObject* StaticMesh);
	// A texture the effect samples; kept like any other asset.
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetTextureParameter(FName ParameterName, UObject* Texture) { SetStaticMeshParameter(ParameterName, Texture); }
	// A rotation, as the effect reads it: a vector of pitch, yaw and roll in degrees.
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetRotatorParameter(FName ParameterName, FRotator Value);
	// Binds a skeletal mesh component under a name, so the effect can emit from the body.
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetSkeletalMeshComponent(FName ParameterName, USkeletalMeshComponent* MeshComponent);
	// The mesh changed (a new suit): every name it is bound under takes it afresh.
	void RefreshSkeletalMeshComponent(USkeletalMeshComponent* MeshComponent);

	// Asked each frame, before the particle system reads the frame's parameters, so that
	// components feeding an effect write their values in time; one hook without arguments and
	// one with the frame time.
	FSimpleMulticastDelegate OnUpdateParameters;
	TMulticastDelegate<void(float)> OnUpdateParametersDelta;
	void RunParameterUpdates(float DeltaTime);

	// The particle system's notifications, always on the game thread: the effect is set up, the
	// effect has finished, a particle raised an event. Bound by function name.
	UPROPERTY(BlueprintAssignable, Category = "KZW")
	FKZWEffectNotifySignature OnEffectInitialized;
	UPROPERTY(BlueprintAssignable, Category = "KZW")
	FKZWEffectNotifySignature OnEffectFinished;
	UPROPERTY(BlueprintAssignable, Category = "KZW")
	FKZWParticleEventSignature OnParticleEvent;
	// The particle system is outside this system: these raise its notifications (tests, tools).
	// From another thread they are handed to the game thread and raised there, while the
	// component lives.
	void RaiseEffectInitialized();
	void RaiseEffectFinished();
	void RaiseParticleEvent(const FKZWParticleEventArgs& Args);

	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	// The effect's start as content calls it: Activate, from the beginning when bFlagReset is set.
	UFUNCTION(BlueprintCallable, Category = "Effects")
	void ActivateSystem(bool bFlagReset = false) { Activate(bFlagReset); }

	// Reading back: the latest value of a parameter (null when never set), the bound meshes.
	const FKZWParticleArgValue* FindParameter(FName ParameterName) const;
	UObject* FindObjectParameter(FName ParameterName) const;
	USkeletalMeshComponent* FindSkeletalMeshComponent(FName ParameterName) const;
	bool UsesSkeletalMesh(const USkeletalMeshComponent* MeshComponent) const;
	// A new effect is told a dozen things at once: room for them inside the component.
	using FCallLog = TRecordedCalls<FKZWParticleComponentCall, TInlineAllocator<16>>;
	const FCallLog& GetCalls() const { return Calls; }
	// How often the effect was started (Activate) and restarted from its beginning.
	int32 GetNumActivations() const { return NumActivations; }
	int32 GetNumResets() const { return NumResets; }
	void ClearRecording();

	virtual void OnRegister() override;
	virtual void OnUnregister() override;

private:
	void Record(EKZWParticleComponentCallKind Kind, FName Name, const FKZWParticleArgValue& Value = FKZWParticleArgValue(), UObject* Object = nullptr);
	void SetParameter(FName ParameterName, const FKZWParticleArgValue& Value);

	// An effect has a handful of named inputs, most set once right after it is spawned (a hit's
	// reaction sets a dozen): kept in the order first set and found by a walk of the few names,
	// the usual count inside the component, so a new effect's inputs cost no allocation or hashing.
	template <typename ValueType, uint32 NumInline>
	using TNamedValues = TArray<TPair<FName, ValueType>, TInlineAllocator<NumInline>>;
	TNamedValues<FKZWParticleArgValue, 16> Parameters;
	TNamedValues<TWeakObjectPtr<UObject>, 2> ObjectParameters;
	TNamedValues<TWeakObjectPtr<USkeletalMeshComponent>, 2> SkeletalMeshes;
	FCallLog Calls{1024};
	int32 NumActivations = 0;
	int32 NumResets = 0;
};
