#pragma once

#include "CoreMinimal.h"
#include "UI/ConnectorLineData.h"
#include "UI/CorvainWidgetBase.h"
#include "ConnectorLine.generated.h"

class UWidget;

/*
 * The elbow line from a labelled thing's screen point to the edge of its label's frame: the
 * label lays it out every frame, content draws it with widgets placed along the segments
 * (SetupWidgets), growing it from the thing towards the frame as its animation alpha runs to 1.
 */
UCLASS(Blueprintable)
class QUILLARK_API UConnectorLine : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UConnectorLine();

	UFUNCTION(BlueprintPure, Category = "Connector")
	float GetAnimAlpha() const { return AnimAlpha; }
	UFUNCTION(BlueprintPure, Category = "Connector")
	bool IsObscured() const { return bObscured; }
	UFUNCTION(BlueprintPure, Category = "Connector")
	float GetTotaLineLength() const;
	UFUNCTION(BlueprintPure, Category = "Connector")
	float GetCurrentLineLength() const { return GetTotaLineLength() * AnimAlpha; }
	// The point InTime (0 to 1) of the way along the whole line, the distance from there to the
	// nearer end of its segment, that segment's orientation, and whether the drawn part reaches it.
	UFUNCTION(BlueprintPure, Category = "Connector")
	void GetPositionAtTime(float InTime, FVector2D& Position, float& DistanceToEdge, bool& bHorizontal, bool& bVisible) const;
	// Places one widget a segment (in canvas slots) and sizes them to the drawn part.
	UFUNCTION(BlueprintCallable, Category = "Connector")
	void SetupWidgets(const TArray<UWidget*>& WidgetList, float InAnimAlpha);
	UFUNCTION(BlueprintImplementableEvent, Category = "Connector")
	void ReceiveSetPosition();

	// From the target's screen point to the frame (centre LabelCentre, half size HalfSize).
	void LayoutConnector(const FVector2D& LabelCentre, const FVector2D& TargetScreenPoint, const FVector2D& HalfSize, bool bOccluded, const FVector& TargetWorldPoint);

	const TArray<FConnectorLineData>& GetSegments() const { return Segments; }

	UPROPERTY(BlueprintReadOnly, Category = "Connector")
	FVector2D LabelPosition = FVector2D::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Connector")
	FVector2D TargetObjectPosition = FVector2D::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Connector")
	FVector2D ConnectionPosition = FVector2D::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Connector")
	FVector TargetObjectWorldPosition = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Connector")
	bool bFromSide = false;
	UPROPERTY(BlueprintReadOnly, Category = "Connector")
	bool bFromLeft = false;
	UPROPERTY(BlueprintReadOnly, Category = "Connector")
	bool bFromUp = false;

protected:
	virtual void NativeConstruct() override;

	UPROPERTY(BlueprintReadOnly, Category = "Connector")
	TArray<FConnectorLineData> Segments;

private:
	FVector2D FindConnectionPoint(const FVector2D& Centre, const FVector2D& Target, const FVector2D& HalfSize);

	bool bObscured = false;
	float AnimAlpha = 0.f;
};
