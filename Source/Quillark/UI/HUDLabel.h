#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimerHandle.h"
#include "Templates/SubclassOf.h"
#include "WorldCollision.h"
#include "ZRNSceneComponent.h"
#include "HUDLabel.generated.h"

class ACorvainHUD;
class ACorvainPlayerController;
class APlayerCharacter;
class APlayerController;
class UAnimatedLabelContainerWidget;
class UCanvasPanelSlot;
class UConnectorLine;
class UHUDDetailsComponent;
class UHUDLabelWidget;
struct FInteractionArgs;

/*
 * The world label of an interactive thing: a frame with the thing's details and prompts on the
 * HUD's label canvas and a connector line from the thing to the frame. It shows and hides with
 * the local player's interaction focus on the thing (or when gameplay asks), and while shown a
 * core ticker places it every frame: off the player's character in the screen's middle, inside
 * the margins, steady against jitter, dimmed while the camera's view of it is blocked (an
 * asynchronous trace read one frame later), hidden when its target cannot be seen (with the
 * target check). It has no distance test of its own: whoever shows it decides how near.
 */
UCLASS(ClassGroup = (Corvain), config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHUDLabel : public UZRNSceneComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetLabelVisibility(bool bEnabled) { ApplyLabelVisibility(bEnabled, false); }
	// Rebuilds the content from the target's details and interaction arguments.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void UpdateWidget();
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetTargetObject(UObject* InTargetObject);
	// A class that is no label widget class counts as none.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetLabelWidgetClass(TSubclassOf<UHUDLabelWidget> InLabelWidgetClass);
	// Widgets made already stay.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetAnimatedContainerWidgetClass(TSubclassOf<UAnimatedLabelContainerWidget> InAnimatedContainerWidgetClass) { AnimatedContainerWidgetClass = InAnimatedContainerWidgetClass; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	TSubclassOf<UAnimatedLabelContainerWidget> GetAnimatedContainerWidgetClass() const { return AnimatedContainerWidgetClass; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	TSubclassOf<UHUDLabelWidget> GetLabelWidgetClass() const { return LabelWidgetClass; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	UObject* GetTargetObject() const { return TargetObject; }
	UFUNCTION(BlueprintCallable, Category = "HUD")
	UAnimatedLabelContainerWidget* GetContainerWidget() const { return Widget; }
	UFUNCTION(BlueprintCallable, Category = "HUD")
	UHUDLabelWidget* GetContentWidget() const;
	UFUNCTION(BlueprintCallable, Category = "HUD")
	ACorvainHUD* GetCorvainHUD();

	UConnectorLine* GetConnectorLine() const { return ConnectorLine; }
	bool IsLabelEnabled() const { return bLabelEnabled; }
	bool HasLabelFocus() const { return bHasFocus; }
	float GetOcclusionAlpha() const { return OcclusionAlpha; }
	bool IsTicking() const { return LabelTickerHandle.IsValid(); }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void PoolEndPlay() override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bTargetVisibilityCheck = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bOccludedVisibilityCheck = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bAvoidPlayer = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bUseHorizontalOffset = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bStaticPositionAlwaysVisible = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bConnectToInteractable = true;

	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UAnimatedLabelContainerWidget> AnimatedContainerWidgetClass;
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UHUDLabelWidget> LabelWidgetClass;

protected:
	UPROPERTY(BlueprintReadOnly, Category = "HUD")
	ACorvainHUD* HudReference = nullptr;
	UPROPERTY(Instanced, meta = (DeprecatedProperty))
	UObject* TimeDilationComponent = nullptr;
	UPROPERTY(Transient)
	APlayerCharacter* CachedPlayer = nullptr;
	UPROPERTY(Transient)
	UObject* TargetObject = nullptr;
	UPROPERTY(Transient, Instanced)
	UAnimatedLabelContainerWidget* Widget = nullptr;
	UPROPERTY(Transient, Instanced)
	UConnectorLine* ConnectorLine = nullptr;

private:
	UFUNCTION()
	void HandleGainFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void HandleLoseFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void HandleHUDDetailsChanged(UHUDDetailsComponent* DetailsComp);
	UFUNCTION()
	bool LabelTick(float DeltaTime);

	void ApplyLabelVisibility(bool bEnabled, bool bImmediate);
	void FinishHide();
	void StopLabel();
	bool EnsureWidgets();
	UHUDLabelWidget* EnsureContentWidget(bool bRecreate);
	void AttachWidgetsToHUD();
	bool HasValidCachedPlayer();
	void GatherInteractArgs(UObject* Object, const APlayerController* Controller, FInteractionArgs& Args) const;
	void RemoveTicker();

	// The placement (HUDLabelPlacement.cpp).
	void PlaceLabel(float DeltaTime);
	bool TraceBlocked(FTraceHandle& Handle, const FVector& Start, const FVector& End, ECollisionChannel Channel, const FCollisionQueryParams& Params);
	FVector2D AvoidPlayer(FVector2D Position, float ProjectedX, const FVector2D& Centre, const FVector2D& HalfSize);
	FVector2D MoveContainer(UCanvasPanelSlot& CanvasSlot, const FVector2D& Position, float DeltaTime);
	void UpdateOcclusion(bool bOccluded, float DeltaTime);
	void UpdateConnector(const FVector2D& Position, const FVector2D& TargetPoint, const FVector2D& HalfSize, bool bOccluded, bool bVisible, const FVector& WorldPoint);

	FTSTicker::FDelegateHandle LabelTickerHandle;
	float LastLabelX = 0.f;
	bool bSnapPosition = true;
	FTimerHandle HideTimerHandle;
	bool bLabelEnabled = false;
	float OcclusionAlpha = 1.f;
	bool bHasFocus = false;
	FTraceHandle OcclusionTraceHandle;
	FTraceHandle TargetTraceHandle;
	// Where a finished trace is read into, kept so reading its hits allocates nothing a frame.
	FTraceDatum TraceResult;
};
