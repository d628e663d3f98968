/*
 * Declares the component that carries an actor's HUD details and the event that reports their
 * changes. Listeners get the component itself and read the current details from it.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/HUDDetailsData.h"
#include "ZRNActorComponent.h"
#include "HUDDetailsComponent.generated.h"

// The delegate below names the class before its definition.
class UHUDDetailsComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDDetailsChangedSignature, UHUDDetailsComponent*, HUDDetailsComp);

// The HUD details of its owner; the setters announce a change only when something changed.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHUDDetailsComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	// An untitled owner with a display name takes it as its title.
	virtual void BeginPlay() override;

	// Always announced.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetDetails(const FHUDDetailsData& NewDetails);
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetTitle(const FText& NewTitle);
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetPrompt(const FText& NewPrompt);
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetPromptSecondary(const FText& NewPrompt);
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetDescription(const FText& NewDescription);
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetCanInteract(bool bNewCanInteract);
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetCanInteractSecondary(bool bNewCanInteractSecondary);
	// Returns a copy, so changing the result does not affect the component.
	FHUDDetailsData GetDetails() const { return Details; }

	// Writing to this directly, from a Blueprint or from C++, bypasses the setters and broadcasts
	// nothing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	FHUDDetailsData Details;

	UPROPERTY(BlueprintAssignable, Category = "HUD")
	FHUDDetailsChangedSignature OnDetailsChanged;

private:
	// Target must be a text inside Details, since the broadcast tells listeners to read the
	// details again.
	void SetText(FText& Target, const FText& NewText);
};
