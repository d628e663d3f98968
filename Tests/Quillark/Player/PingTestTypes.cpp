/*
 * Constructors give both pingable actors the same adornment class; they differ in that the target
 * has a blocking box to hit and replicates its movement, while the marker has a bare scene root.
 */
#include "PingTestTypes.h"

#include "Components/BoxComponent.h"
#include "Game/Components/PingableComponent.h"
#include "UI/PingActorAdornmentWidget.h"

APingTestTarget::APingTestTarget()
{
	bReplicates = true;
	SetReplicateMovement(true);
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	Box->SetBoxExtent(FVector(50.f));
	RootComponent = Box;
	Pingable = CreateDefaultSubobject<UPingableComponent>(TEXT("Pingable"));
	Pingable->Adornment = UPingActorAdornmentWidget::StaticClass();
}

APingTestMarker::APingTestMarker()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	Pingable = CreateDefaultSubobject<UPingableComponent>(TEXT("Pingable"));
	Pingable->Adornment = UPingActorAdornmentWidget::StaticClass();
}

UStaticMinimapIconSettings* UPingTestLookAdornment::NextIconSettings = nullptr;

UPingTestLookAdornment::UPingTestLookAdornment()
{
	// Read once at construction, so a test must set it before the adornment is made.
	IconSettings = NextIconSettings;
	Color_Icon = FLinearColor::Green;
}
