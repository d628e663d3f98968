#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "GameFramework/Actor.h"
#include "KZWParticleComponent.h"
#include "KZWParticleEventStream.h"
#include "EffectContainerBase.generated.h"

class UAkComponent;

// What was asked of an effect container, one entry per call.
enum class EEffectContainerCallKind : uint8
{
	Launch,
	Destroy,
	Parameter,
};

struct ZRNEFFECT_API FEffectContainerCall
{
	EEffectContainerCallKind Kind = EEffectContainerCallKind::Launch;
	FName Name;
	FKZWParticleArgValue Value;
};

// An authored bundle of effects (particles, sounds, lights) spawned as one actor. The effect
// plug-in is outside this system: the container forwards its parameters to its particle
// component, carries a sound component for its sounds, and keeps the script of calls so tests
// can read it back.
UCLASS(Abstract, Blueprintable)
class ZRNEFFECT_API AEffectContainerBase : public AActor
{
	GENERATED_BODY()

public:
	AEffectContainerBase();
	explicit AEffectContainerBase(const FObjectInitializer& ObjectInitializer);

	// Starts the container's effects (again, from their beginning).
	UFUNCTION(BlueprintCallable, Category = "Effect")
	virtual void LaunchEffect();
	// Ends the effects and destroys the container.
	UFUNCTION(BlueprintCallable, Category = "Effect")
	virtual void DestroyEffect();

	UFUNCTION(BlueprintCallable, Category = "Effect")
	UKZWParticleComponent* GetKZWParticleComponent() const { return ParticleComponent; }
	// The container's sounds play on it; spawners set its switches and parameters.
	UFUNCTION(BlueprintCallable, Category = "Effect")
	UAkComponent* GetSoundComponent() const { return SoundComponent; }

	UFUNCTION(BlueprintCallable, Category = "Effect")
	void SetFloatParameter(FName ParameterName, float Value);
	UFUNCTION(BlueprintCallable, Category = "Effect")
	void SetIntParameter(FName ParameterName, int32 Value);
	UFUNCTION(BlueprintCallable, Category = "Effect")
	void SetVectorParameter(FName ParameterName, FVector Value);
	UFUNCTION(BlueprintCallable, Category = "Effect")
	void SetColorParameter(FName ParameterName, FLinearColor Value);

	bool IsLaunched() const { return NumLaunches > 0; }
	int32 GetNumLaunches() const { return NumLaunches; }
	const FKZWParticleArgValue* FindParameter(FName ParameterName) const { return Parameters.Find(ParameterName); }
	// Containers come and go by the dozen a frame, most told only to launch: their first calls
	// are kept inside them.
	using FCallLog = TRecordedCalls<FEffectContainerCall, TInlineAllocator<4>>;
	const FCallLog& GetCalls() const { return Calls; }

protected:
	// The container's particle effect; its effect name is authored on the class.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Effect")
	UKZWParticleComponent* ParticleComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Effect")
	UAkComponent* SoundComponent = nullptr;

private:
	void InitContainer();
	void Record(EEffectContainerCallKind Kind, FName Name, const FKZWParticleArgValue& Value = FKZWParticleArgValue());
	void SetParameter(FName ParameterName, const FKZWParticleArgValue& Value);

	TMap<FName, FKZWParticleArgValue> Parameters;
	FCallLog Calls{1024};
	int32 NumLaunches = 0;
};
