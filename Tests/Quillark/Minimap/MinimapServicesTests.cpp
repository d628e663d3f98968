// The painter's services for the map screens: the mode switch and its big-map view count, the
// update toggle, the objective point, the path arc, projecting an icon to the pause map, the
// compass and the off-screen objective markers.
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/Texture.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Game/Debug/DebugGameHUDWidget.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/SpringArmComponent.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "UI/Map/MinimapCompassIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	class FMinimapServicesTest : public FMinimapWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FMinimapWorldTest::SetUp();
			ASSERT_FALSE(HasFatalFailure());
			StatePainter = Painter;
			UsePainterWithTargets();
			Painter->OnMapModeChanged.AddUniqueDynamic(Recorder, &UMinimapEventRecorder::OnModeChanged);
		}

		// A painter of its own with targets of the game's shapes (the game minimap 1.7 times wider
		// than high), so its projections are built at its begin play; it takes over from the game
		// state's painter.
		void UsePainterWithTargets()
		{
			AMinimapPainter* Drawn = World->SpawnActorDeferred<AMinimapPainter>(AMinimapPainter::StaticClass(), FTransform::Identity);
			UTextureRenderTarget2D* Game = NewObject<UTextureRenderTarget2D>(Drawn);
			Game->InitAutoFormat(170, 100);
			UTextureRenderTarget2D* Pause = NewObject<UTextureRenderTarget2D>(Drawn);
			Pause->InitAutoFormat(100, 100);
			Drawn->MinimapTargetGame = Game;
			Drawn->MinimapTargetPause = Pause;
			Drawn->MinimapGridTexture = NewObject<UTexture>(Drawn);
			Drawn->GameViewSettings.Fov = 60.f;
			Drawn->PauseViewSettings.Fov = 60.f;
			Drawn->FinishSpawning(FTransform::Identity);
			Painter->SetActorTickEnabled(false);
			Painter = Drawn;
		}

		// An icon of an object of Type on an actor at Location, its icon placed at IconLocation.
		AMinimapTestIcon* SpawnIcon(EMinimapObjectType Type, const FVector& Location, const FVector& IconLocation)
		{
			FActorSpawnParameters Parameters;
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AActor* Owner = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Location), Parameters);
			USceneComponent* Root = NewObject<USceneComponent>(Owner);
			Owner->SetRootComponent(Root);
			Root->RegisterComponent();
			Owner->SetActorLocation(Location);
			UMinimapObject* Object = NewObject<UMinimapObject>(Owner);
			Object->RegisterComponent();
			Object->ObjectType = Type;
			AMinimapTestIcon* Icon = World->SpawnActor<AMinimapTestIcon>(AMinimapTestIcon::StaticClass(), FTransform(IconLocation), Parameters);
			Icon->MinimapObject = Object;
			Object->IconActor = Icon;
			Icon->SetDisplayedObjectType(Object->GetObjectType());
			Painter->RegisterIcon(Icon);
			return Icon;
		}

		// A world point Depth ahead of Eye (turned by Rotation), Right and Up of its line of sight.
		static FVector InView(const FVector& Eye, const FRotator& Rotation, float Depth, float Right, float Up)
		{
			return Eye + Rotation.RotateVector(FVector(Depth, Right, Up));
		}

		AMinimapPainter* StatePainter = nullptr;

		// Where the projection puts a point at Depth whose clip y / w is Share.
		float UpFor(EMinimapMode Map, float Depth, float Share) const
		{
			return Share * Depth / Painter->GetRenderTargetProjection(Map).M[1][1];
		}
	};
}

// One big-map view is counted from leaving Game until coming back, however often the big map
// changes between Pause and Teleport; each change is broadcast once, setting the current mode
// again is nothing; the zoom and panning follow the map.
TEST_F(FMinimapServicesTest, TheModeSwitchCountsOneBigMapViewFromLeavingTheGameMapToComingBack)
{
	struct FStep
	{
		EMinimapMode Mode;
		int32 Views;
		int32 Broadcasts;
		float ArmLength;
	};
	const float GameZoom = Painter->DefaultZoomMiniMap * Painter->DefaultZoomMiniMapMultiplier;
	const float PauseZoom = Painter->DefaultZoomPauseMap;
	const FStep Steps[] = {
		{EMinimapMode::Game, 0, 0, GameZoom},
		{EMinimapMode::Pause, 1, 1, PauseZoom},
		{EMinimapMode::Pause, 1, 1, PauseZoom},
		{EMinimapMode::Teleport, 1, 2, PauseZoom},
		{EMinimapMode::Game, 0, 3, GameZoom},
		{EMinimapMode::Game, 0, 3, GameZoom},
		{EMinimapMode::Teleport, 1, 4, PauseZoom},
		{EMinimapMode::Game, 0, 5, GameZoom},
	};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Steps)); ++Index)
	{
		const FStep& Step = Steps[Index];
		Painter->SetMinimapMode(Step.Mode);
		EXPECT_EQ(Painter->GetMinimapMode(), Step.Mode) << "step " << Index;
		EXPECT_EQ(Painter->GetPauseMapOpenCount(), Step.Views) << "step " << Index;
		EXPECT_EQ(Recorder->Count(TEXT("Mode")), Step.Broadcasts) << "step " << Index;
		EXPECT_FLOAT_EQ(Painter->SpringArmComponent->TargetArmLength, Step.ArmLength) << "step " << Index;
	}
	EXPECT_TRUE(Painter->bAllowMapPanning) << "a big map allows panning";

	// The world action reaches the game state's painter.
	UCorvainGameplayStatics::SetMinimapMode(World, EMinimapMode::Pause);
	EXPECT_EQ(StatePainter->GetMinimapMode(), EMinimapMode::Pause);
	UCorvainGameplayStatics::SetMinimapMode(nullptr, EMinimapMode::Game);
	EXPECT_EQ(StatePainter->GetMinimapMode(), EMinimapMode::Pause) << "no world, no painter";
}

// The update toggle holds a view of its own: turning it off first gives back nothing, so the
// count never goes below 0; a released view never takes the count below 0 either.
TEST_F(FMinimapServicesTest, TheUpdateToggleAddsAndReleasesItsOwnViewAndTheCountStaysAtOrAboveZero)
{
	ASSERT_TRUE(Painter->IsMinimapUpdateToggled());
	const struct
	{
		bool bToggle;
		int32 Views;
	} Steps[] = {{true, 0}, {false, 0}, {false, 0}, {true, 1}, {false, 0}};
	for (const auto& Step : Steps)
	{
		Painter->SetMinimapUpdateToggle(Step.bToggle);
		EXPECT_EQ(Painter->GetPauseMapOpenCount(), Step.Views) << Step.bToggle;
	}
	Painter->SetMinimapUpdateToggle(true);
	Painter->SetMinimapMode(EMinimapMode::Pause);
	EXPECT_EQ(Painter->GetPauseMapOpenCount(), 2);
	Painter->SetMinimapUpdateToggle(false);
	Painter->SetMinimapMode(EMinimapMode::Game);
	EXPECT_EQ(Painter->GetPauseMapOpenCount(), 0);
	Painter->ReleasePauseMapView();
	EXPECT_EQ(Painter->GetPauseMapOpenCount(), 0);
}

TEST_F(FMinimapServicesTest, TheObjectivePointIsKeptInMinimapSpaceAndTheZeroVectorClearsIt)
{
	Painter->SetObjectivePoint(FVector(1500.f, 0.f, -300.f));
	EXPECT_TRUE(Painter->ObjectivePoint.Equals(Painter->MapWorldToMinimap3d(FVector(1500.f, 0.f, -300.f)), 1e-4f));
	Painter->SetObjectivePoint(FVector::ZeroVector);
	EXPECT_EQ(Painter->ObjectivePoint, FVector::ZeroVector) << "not the centre of minimap space";
	Painter->SetMinimapFocusWorldLocation(FVector(3000.f, -600.f, 0.f));
	EXPECT_TRUE(Painter->GetCameraFocusWorldLocation().Equals(FVector(3000.f, -600.f, 0.f), 0.5f)) << *Painter->GetCameraFocusWorldLocation().ToString();
}

// The arc has a dot about every spacing (rounded, halves up), one more than the steps, raised
// by (t - t^2) * sqrt(d) * 4 * the height factor; a shorter path takes dots away, a path to the
// same point hides the arc.
TEST_F(FMinimapServicesTest, ThePathArcLaysOutItsDotsAndRisesInTheMiddle)
{
	UInstancedStaticMeshComponent* Dots = Painter->PathHighlightComponent;
	Painter->PathHighlightWorldDistBetweenDots = 500.f;
	struct FCase
	{
		const TCHAR* Name;
		FVector To;
		int32 Dots;
	};
	const FVector From(0.f, 0.f, 0.f);
	const FCase Cases[] = {
		{TEXT("two spacings"), FVector(1000.f, 0.f, 0.f), 3},
		{TEXT("two and a half spacings round up"), FVector(1250.f, 0.f, 0.f), 4},
		{TEXT("40 spacings"), FVector(20000.f, 0.f, 0.f), 41},
		{TEXT("shorter than half a spacing"), FVector(200.f, 0.f, 0.f), 1},
		{TEXT("the same point"), From, 0},
	};
	for (const FCase& Case : Cases)
	{
		Painter->ShowPathHighlight(From, Case.To);
		EXPECT_EQ(Dots->GetInstanceCount(), Case.Dots) << Case.Name;
		EXPECT_EQ(Dots->IsVisible(), Case.Dots > 0) << Case.Name;
	}
	Painter->ShowPathHighlight(From, FVector(200.f, 0.f, 0.f));
	FTransform Only;
	ASSERT_TRUE(Dots->GetInstanceTransform(0, Only));
	EXPECT_TRUE(Only.GetLocation().Equals(Painter->MapWorldToMinimap3d(From), 1e-4f)) << "the one dot is at the start";

	Painter->ShowPathHighlight(From, FVector(1000.f, 0.f, 0.f));
	FTransform Middle;
	ASSERT_TRUE(Dots->GetInstanceTransform(1, Middle));
	const float Height = FMath::Sqrt(1000.f) * 4.f * Painter->PathHighlightHeightMult;
	EXPECT_TRUE(Middle.GetLocation().Equals(Painter->MapWorldToMinimap3d(FVector(500.f, 0.f, 0.25f * Height)), 1e-4f)) << *Middle.GetLocation().ToString();
	EXPECT_TRUE(Middle.GetScale3D().Equals(FVector(Painter->PathHighlightDotSize)));
	Painter->HidePathHighlight();
	EXPECT_EQ(Dots->GetInstanceCount(), 0);
	EXPECT_FALSE(Dots->IsVisible());
}

TEST_F(FMinimapServicesTest, AnIconProjectsToThePauseMapOnlyWhenInFrontAndInView)
{
	const FVector Eye = Painter->PauseViewTransform->GetComponentLocation();
	const FRotator Rotation = Painter->SpringArmComponent->GetComponentRotation();
	const float Up = UpFor(EMinimapMode::Pause, 1000.f, 0.5f);
	struct FCase
	{
		const TCHAR* Name;
		FVector IconLocation;
		FVector2D Expected;
	};
	const FCase Cases[] = {
		{TEXT("straight ahead"), InView(Eye, Rotation, 1000.f, 0.f, 0.f), FVector2D(0.5f, 0.5f)},
		{TEXT("half way up"), InView(Eye, Rotation, 1000.f, 0.f, Up), FVector2D(0.5f, 0.25f)},
		{TEXT("behind"), InView(Eye, Rotation, -1000.f, 0.f, 0.f), FVector2D(-2.f, -2.f)},
		{TEXT("above the view"), InView(Eye, Rotation, 1000.f, 0.f, 3.f * Up), FVector2D(-2.f, -2.f)},
	};
	for (const FCase& Case : Cases)
	{
		AMinimapTestIcon* Icon = SpawnIcon(EMinimapObjectType::Teleport, FVector::ZeroVector, Case.IconLocation);
		const FVector2D Got = Painter->ProjectActorIconToScreen(Icon->MinimapObject->GetOwner());
		EXPECT_TRUE(Got.Equals(Case.Expected, 1e-3f)) << Case.Name << ": " << *Got.ToString();
	}
	AActor* Bare = World->SpawnActor<AActor>();
	EXPECT_EQ(Painter->ProjectActorIconToScreen(Bare), FVector2D(-2.f, -2.f)) << "no minimap object";
	EXPECT_EQ(Painter->ProjectActorIconToScreen(nullptr), FVector2D(-2.f, -2.f));
}

// The game minimap's picture is wider than high: an icon at 0.6 of the height above the centre
// is off it although inside [-1, 1]. Without a player every heading is 90; a destroyed object's
// icon is left out; with a player the heading turns with the map camera.
TEST_F(FMinimapServicesTest, CompassIconsTellWhetherTheGameMinimapShowsThemAndTheirHeadings)
{
	const FVector Eye = Painter->GameViewTransform->GetComponentLocation();
	const FRotator Rotation = Painter->GameViewTransform->GetComponentRotation();
	AMinimapTestIcon* Inside = SpawnIcon(EMinimapObjectType::Objective, FVector(0.f, 1000.f, 0.f), InView(Eye, Rotation, 1000.f, 0.f, UpFor(EMinimapMode::Game, 1000.f, 0.5f)));
	AMinimapTestIcon* Above = SpawnIcon(EMinimapObjectType::Objective, FVector(1000.f, 0.f, 0.f), InView(Eye, Rotation, 1000.f, 0.f, UpFor(EMinimapMode::Game, 1000.f, 0.6f)));
	AMinimapTestIcon* Behind = SpawnIcon(EMinimapObjectType::Objective, FVector(-1000.f, 0.f, 0.f), InView(Eye, Rotation, -1000.f, 0.f, 0.f));
	AMinimapTestIcon* Gone = SpawnIcon(EMinimapObjectType::Objective, FVector::ZeroVector, Eye);
	Painter->CompassIcons = {Inside, Above, Behind, Gone};
	Gone->MinimapObject->DestroyComponent();

	TArray<FMinimapCompassIcon> Compass = Painter->GetCompassIcons();
	ASSERT_EQ(Compass.Num(), 3);
	EXPECT_EQ(Compass[0].MinimapObject, Inside->MinimapObject);
	EXPECT_TRUE(Compass[0].OnScreen);
	EXPECT_FALSE(Compass[1].OnScreen) << "0.6 is above the game minimap's top edge";
	EXPECT_FALSE(Compass[2].OnScreen) << "behind the camera";
	for (const FMinimapCompassIcon& Icon : Compass)
	{
		EXPECT_FLOAT_EQ(Icon.Heading, 90.f) << "no player";
	}

	// A player at the origin with the map camera looking along +X: each object's heading as the
	// strip shows it; turning the camera a quarter turns every heading with it.
	FActorSpawnParameters Parameters;
	Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	Painter->CachedPlayer = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform::Identity, Parameters);
	Painter->SpringArmComponent->SetWorldRotation(FRotator(-40.f, 0.f, 0.f));
	TArray<float> Headings;
	for (const FMinimapCompassIcon& Icon : Painter->GetCompassIcons())
	{
		Headings.Add(Icon.Heading);
	}
	Painter->SpringArmComponent->SetWorldRotation(FRotator(-40.f, 90.f, 0.f));
	const TArray<FMinimapCompassIcon> Turned = Painter->GetCompassIcons();
	ASSERT_EQ(Headings.Num(), 3);
	ASSERT_EQ(Turned.Num(), 3);
	EXPECT_NEAR(FMath::Abs(FRotator::NormalizeAxis(Headings[1] - Headings[2])), 180.f, 0.05f) << "ahead and behind are opposite";
	EXPECT_NEAR(FMath::Abs(FRotator::NormalizeAxis(Headings[0] - Headings[1])), 90.f, 0.05f) << "a quarter apart";
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_NEAR(FMath::Abs(FRotator::NormalizeAxis(Turned[Index].Heading - Headings[Index])), 90.f, 0.05f) << Index;
	}
}

namespace
{
	// The game HUD's frame, as the viewport runs it.
	struct FGameHUDTestAccess : UDebugGameHUDWidget
	{
		static void Tick(UDebugGameHUDWidget& HUD) { (HUD.*(&FGameHUDTestAccess::NativeTick))(FGeometry(), 1.f / 60.f); }
	};

	// Which painter the world's widgets find.
	struct FGameStateTestAccess : ACorvainGameState
	{
		static void SetPainter(UWorld* World, AMinimapPainter* Painter) { ACorvainGameState::Get(World)->*(&FGameStateTestAccess::MinimapPainter) = Painter; }
	};
}

// The HUD's compass strip: a marker a compass icon, in its texture and colour, across the strip by
// heading (0 at the centre, -180 and 180 at the ends), dimmed while the game minimap shows the icon;
// markers left over when icons go are hidden, not removed.
TEST_F(FMinimapServicesTest, TheHUDsCompassStripPlacesAMarkerAnIconByItsHeading)
{
	const FVector Eye = Painter->GameViewTransform->GetComponentLocation();
	const FRotator Rotation = Painter->GameViewTransform->GetComponentRotation();
	AMinimapTestIcon* Inside = SpawnIcon(EMinimapObjectType::Teleport, FVector(0.f, 1000.f, 0.f), InView(Eye, Rotation, 1000.f, 0.f, 0.f));
	AMinimapTestIcon* Behind = SpawnIcon(EMinimapObjectType::Shop, FVector(-1000.f, 0.f, 0.f), InView(Eye, Rotation, -1000.f, 0.f, 0.f));
	UTexture* Face = NewObject<UTexture>(GetTransientPackage(), TEXT("T_CompassTest"));
	Inside->CompassTexture = Face;
	Inside->SpriteColor = FLinearColor(0.f, 1.f, 0.f, 1.f);
	Painter->CompassIcons = {Inside, Behind};
	FActorSpawnParameters Parameters;
	Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	Painter->CachedPlayer = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform::Identity, Parameters);
	Painter->SpringArmComponent->SetWorldRotation(FRotator(-40.f, 30.f, 0.f));

	FGameStateTestAccess::SetPainter(World, Painter);
	UDebugGameHUDWidget* HUD = CreateWidget<UDebugGameHUDWidget>(World, UDebugGameHUDWidget::StaticClass());
	UCanvasPanel* Root = NewObject<UCanvasPanel>(HUD);
	HUD->Compass = NewObject<UCanvasPanel>(HUD);
	Root->AddChildToCanvas(HUD->Compass)->SetSize(FVector2D(600.f, 24.f));
	FGameHUDTestAccess::Tick(*HUD);

	const TArray<FMinimapCompassIcon> Icons = Painter->GetCompassIcons();
	ASSERT_EQ(Icons.Num(), 2);
	ASSERT_EQ(HUD->GetCompassMarkers().Num(), 2);
	EXPECT_TRUE(Icons[0].OnScreen);
	EXPECT_FALSE(Icons[1].OnScreen);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		SCOPED_TRACE(Index);
		const UImage* Marker = HUD->GetCompassMarkers()[Index];
		const FVector2D Expected(600.f * (0.5f + Icons[Index].Heading / 360.f), 12.f);
		EXPECT_TRUE(Cast<UCanvasPanelSlot>(Marker->Slot)->GetPosition().Equals(Expected, 1e-3f));
		EXPECT_NE(Marker->GetVisibility(), ESlateVisibility::Collapsed);
	}
	EXPECT_NE(Icons[0].Heading, Icons[1].Heading);
	EXPECT_EQ(HUD->GetCompassMarkers()[0]->Brush.GetResourceObject(), Face);
	EXPECT_EQ(HUD->GetCompassMarkers()[0]->ColorAndOpacity, FLinearColor(0.f, 1.f, 0.f, 0.4f)) << "the minimap shows it";
	EXPECT_FLOAT_EQ(HUD->GetCompassMarkers()[1]->ColorAndOpacity.A, 1.f);

	Painter->CompassIcons = {Behind};
	FGameHUDTestAccess::Tick(*HUD);
	ASSERT_EQ(HUD->GetCompassMarkers().Num(), 2) << "the pool keeps its markers";
	EXPECT_EQ(HUD->GetCompassMarkers()[1]->GetVisibility(), ESlateVisibility::Collapsed);
	FGameStateTestAccess::SetPainter(World, StatePainter);
}

// Objectives out of the pause map's view get a marker on its border: behind the camera at the
// bottom, off to the right on the right edge; none in view, none on the view plane, only
// objectives, and the list is made anew every time.
TEST_F(FMinimapServicesTest, ObjectivesOutOfThePauseMapsViewGetBorderMarkers)
{
	const FVector Eye = Painter->PauseViewTransform->GetComponentLocation();
	const FRotator Rotation = Painter->SpringArmComponent->GetComponentRotation();
	const float Wide = 3.f * 1000.f / Painter->GetRenderTargetProjection(EMinimapMode::Pause).M[0][0];
	SpawnIcon(EMinimapObjectType::Objective, FVector::ZeroVector, InView(Eye, Rotation, 1000.f, 0.f, 0.f));
	SpawnIcon(EMinimapObjectType::Objective, FVector::ZeroVector, InView(Eye, Rotation, 0.f, 500.f, 0.f));
	AMinimapTestIcon* Right = SpawnIcon(EMinimapObjectType::Objective, FVector::ZeroVector, InView(Eye, Rotation, 1000.f, Wide, 0.f));
	SpawnIcon(EMinimapObjectType::Door, FVector::ZeroVector, InView(Eye, Rotation, 1000.f, Wide, 0.f));
	AMinimapTestIcon* Behind = SpawnIcon(EMinimapObjectType::Objective, FVector::ZeroVector, InView(Eye, Rotation, -1000.f, 0.f, 0.f));

	Painter->UpdateOffscreenObjectives();
	ASSERT_EQ(Painter->OffscreenObjectives.Num(), 2);
	const FVector& OnRight = Painter->OffscreenObjectives[0];
	EXPECT_NEAR(OnRight.X, 1.f, 1e-4f);
	EXPECT_NEAR(OnRight.Y, 0.5f, 1e-4f);
	EXPECT_NEAR(OnRight.Z, 0.f, 1e-2f);
	const FVector& AtBottom = Painter->OffscreenObjectives[1];
	EXPECT_NEAR(AtBottom.Y, 1.f, 1e-4f) << "behind the camera";
	EXPECT_NEAR(AtBottom.Z, 90.f, 1e-2f);

	Right->Destroy();
	Behind->Destroy();
	Painter->UpdateOffscreenObjectives();
	EXPECT_TRUE(Painter->OffscreenObjectives.IsEmpty()) << "no stale markers";
}
