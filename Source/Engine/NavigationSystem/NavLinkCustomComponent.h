#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "NavLinkCustomInterface.h"
#include "NavRelevantInterface.h"
#include "NavLinkCustomComponent.generated.h"

class UNavArea;

/**
 * A link between two points of its owner (in the owner's frame) whose crossings the component
 * hears: registered with the navigation system under its id while the component is registered,
 * it counts as its enabled area, or as its disabled one (by default nothing can walk it, so it
 * leaves the mesh) while switched off. Optionally its navigation data also carries a box of
 * another area (an obstacle) round a point of its owner, as an area modifier for whoever reads
 * the data; the mesh build takes the link, not the box. Each change has the mesh round the
 * owner built again.
 */
UCLASS(ClassGroup = Navigation, meta = (BlueprintSpawnableComponent))
class NAVIGATIONSYSTEM_API UNavLinkCustomComponent : public UActorComponent, public INavRelevantInterface, public INavLinkCustomInterface
{
	GENERATED_BODY()

public:
	UNavLinkCustomComponent();
	explicit UNavLinkCustomComponent(const FObjectInitializer& ObjectInitializer);

	virtual void OnRegister() override;
	virtual void OnUnregister() override;

	// INavLinkCustomInterface
	virtual void GetLinkData(FVector& LeftPt, FVector& RightPt, ENavLinkDirection::Type& Direction) const override;
	virtual TSubclassOf<UNavArea> GetLinkAreaClass() const override;
	virtual uint32 GetLinkId() const override { return NavLinkUserId; }
	virtual void UpdateLinkId(uint32 NewUniqueId) override { NavLinkUserId = NewUniqueId; }
	virtual UObject* GetLinkOwner() const override;

	// INavRelevantInterface: the link in world space, and the obstacle box when there is one.
	virtual void GetNavigationData(FNavigationRelevantData& Data) const override;
	virtual bool IsNavigationRelevant() const override { return bNavigationRelevant; }

	void SetLinkData(const FVector& RelativeStart, const FVector& RelativeEnd, ENavLinkDirection::Type Direction);
	// The link as navigation data takes it, in the owner's frame.
	FNavigationLink GetLinkModifier() const;

	void SetEnabledArea(TSubclassOf<UNavArea> AreaClass);
	TSubclassOf<UNavArea> GetEnabledArea() const { return EnabledAreaClass; }
	void SetDisabledArea(TSubclassOf<UNavArea> AreaClass);
	TSubclassOf<UNavArea> GetDisabledArea() const { return DisabledAreaClass; }

	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	void SetEnabled(bool bNewEnabled);
	UFUNCTION(BlueprintPure, Category = "AI|Navigation")
	bool IsEnabled() const { return bLinkEnabled; }

	void SetNavigationRelevancy(bool bRelevant);

	// An obstacle box of half size Extent round Offset (owner's frame), of the given area.
	void AddNavigationObstacle(TSubclassOf<UNavArea> AreaClass, const FVector& BoxExtent, const FVector& BoxOffset = FVector::ZeroVector);
	void ClearNavigationObstacle();

protected:
	// The mesh round the owner is built again, with the link as it is now.
	void RefreshNavigation();
	// Link (in the owner's frame) and, when there is one, the obstacle box, as navigation data.
	void AppendLinkNavigationData(FNavigationRelevantData& Data, const FNavigationLink& Link) const;

	UPROPERTY(EditAnywhere, Category = "SmartLink")
	FVector LinkRelativeStart = FVector(70.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, Category = "SmartLink")
	FVector LinkRelativeEnd = FVector(-70.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, Category = "SmartLink")
	TEnumAsByte<ENavLinkDirection::Type> LinkDirection = ENavLinkDirection::BothWays;

	UPROPERTY(EditAnywhere, Category = "SmartLink")
	TSubclassOf<UNavArea> EnabledAreaClass;

	UPROPERTY(EditAnywhere, Category = "SmartLink")
	TSubclassOf<UNavArea> DisabledAreaClass;

	UPROPERTY(EditAnywhere, Category = "SmartLink")
	bool bLinkEnabled = true;

	UPROPERTY(EditAnywhere, Category = "Obstacle")
	bool bCreateBoxObstacle = false;

	UPROPERTY(EditAnywhere, Category = "Obstacle")
	FVector ObstacleOffset = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, Category = "Obstacle")
	FVector ObstacleExtent = FVector(50.f, 50.f, 50.f);

	UPROPERTY(EditAnywhere, Category = "Obstacle")
	TSubclassOf<UNavArea> ObstacleAreaClass;

	UPROPERTY()
	uint32 NavLinkUserId = 0;

	bool bNavigationRelevant = true;

private:
	void SetUpLink();
};
