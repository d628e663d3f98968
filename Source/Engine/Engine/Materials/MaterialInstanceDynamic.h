#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "Materials/MaterialInterface.h"
#include "UObject/WeakObjectPtr.h"
#include "MaterialInstanceDynamic.generated.h"

// One parameter write on a dynamic material instance (vector writes fill Vector, scalars Scalar).
struct ENGINE_API FMaterialParameterWrite
{
	FName Name;
	bool bVector = false;
	float Scalar = 0.f;
	FLinearColor Vector = FLinearColor::Black;
};

// A material whose parameters the game changes at run time, made from a parent material. A
// parameter that was never set reads as the parent's default (0 or black without one). The
// instance keeps the script of writes (bounded) so tests can read it back.
UCLASS(BlueprintType)
class ENGINE_API UMaterialInstanceDynamic : public UMaterialInterface
{
	GENERATED_BODY()

public:
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name = NAME_None);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Material")
	UMaterialInterface* Parent = nullptr;

	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetScalarParameterValue(FName ParameterName, float Value);
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetVectorParameterValue(FName ParameterName, FLinearColor Value);
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetTextureParameterValue(FName ParameterName, class UTexture* Value);
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (DisplayName = "Get Texture Parameter Value"))
	class UTexture* K2_GetTextureParameterValue(FName ParameterName) const;
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (DisplayName = "Get Scalar Parameter Value"))
	float K2_GetScalarParameterValue(FName ParameterName) const;
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (DisplayName = "Get Vector Parameter Value"))
	FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;
	// The parameter's value, set here or a default of a parent; false when none has it.
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;
	// Whether the parameter was set on this instance.
	bool HasParameterValue(FName ParameterName) const { return ScalarValues.Contains(ParameterName) || VectorValues.Contains(ParameterName) || TextureValues.Contains(ParameterName); }

	const TRecordedCalls<FMaterialParameterWrite>& GetWrites() const { return Writes; }
	void ClearRecording() { Writes.Empty(); }

private:
	TMap<FName, float> ScalarValues;
	TMap<FName, FLinearColor> VectorValues;
	// Textures are assets that live on their own; the instance does not keep them.
	TMap<FName, TWeakObjectPtr<class UTexture>> TextureValues;
	TRecordedCalls<FMaterialParameterWrite> Writes{1024};
};
