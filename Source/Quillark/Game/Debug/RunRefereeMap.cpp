// The run's picture: a top-down SVG of the generated map as the run left it.
#include "Game/Debug/RunReferee.h"

#include "Misc/SvgWriter.h"
#include "Game/Debug/RunMapLayout.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Misc/Paths.h"

namespace RunRefereeMap
{
	// One pixel for every ten units, a margin round the map and room below it for the legend.
	constexpr double Scale = 0.1;
	constexpr double Margin = 20.0;
	constexpr double LegendHeight = 120.0;
	// The floor for the picture's width, since the legend's text does not shrink with the map: a
	// map 3000 units wide would need 300 + 40 = 340 px and still gets 620.
	constexpr double MinWidth = 620.0;
	// Pickups collected within 1.5 m of one another share a mark, with their count beside it.
	constexpr double PickupMarkRadius = 150.0;
	// A path whose points all lie within half a metre of its start shows no line: it is ringed.
	constexpr double StillTolerance = 50.0;
	// Taken by a player's place in the panel, wrapping after the last, so a fifth player is drawn
	// in the first one's blue. The legend picks by the same rule; change both together.
	const TCHAR* const PlayerColours[] = {TEXT("#1f5fbf"), TEXT("#c0392b"), TEXT("#27ae60"), TEXT("#8e44ad")};

	struct FMapView
	{
		// The world point that lands at (Margin, Margin) in the picture. DrawPanel moves its Y up
		// by the panel's offset, so it need not be a corner of the map.
		FVector Min = FVector::ZeroVector;

		// With Min.X at -2000, a WorldX of 1000 gives 20 + 3000 * 0.1 = 320 px. Neither axis is
		// flipped: a greater world Y lies further down the picture.
		FString X(double WorldX) const { return FSvgWriter::Number(Margin + (WorldX - Min.X) * Scale); }
		FString Y(double WorldY) const { return FSvgWriter::Number(Margin + (WorldY - Min.Y) * Scale); }
	};

	FSvgWriter::FAttributes Attrs(std::initializer_list<TPair<FString, FString>> List)
	{
		FSvgWriter::FAttributes Out;
		for (const TPair<FString, FString>& Entry : List)
		{
			Out.Add(Entry);
		}
		return Out;
	}

	// The room's index, with its name below when it fits, centred in its outline at the largest
	// size that keeps it inside; nothing when not even the index fits.
	void DrawRoomLabel(FSvgWriter& Svg, const FMapView& View, const FBox& Box, int32 Index, const FString& Name)
	{
		const double Width = (Box.Max.X - Box.Min.X) * Scale;
		const double Height = (Box.Max.Y - Box.Min.Y) * Scale;
		const FString IndexText = FString::FromInt(Index);
		// The outline is passed in pixels, already scaled, so that the font size that comes back
		// can go into the SVG as it is.
		const RunMapLayout::FLabelFit Fit = RunMapLayout::FitRoomLabel(IndexText, Name, Width, Height);
		if (Fit.FontSize <= 0.0)
		{
			return;
		}
		const FVector Centre = Box.GetCenter();
		// One line's baseline a third of its size below the centre; two lines straddle it.
		const double FirstBaseline = Margin + (Centre.Y - View.Min.Y) * Scale + (Fit.bWithName ? -0.25 : 0.35) * Fit.FontSize;
		const auto Line = [&](double Baseline, const FString& Text) {
			Svg.Text(Attrs({{TEXT("class"), TEXT("room-label")}, {TEXT("x"), View.X(Centre.X)}, {TEXT("y"), FSvgWriter::Number(Baseline)},
				{TEXT("font-size"), FSvgWriter::Number(Fit.FontSize)}, {TEXT("text-anchor"), TEXT("middle")}, {TEXT("fill"), TEXT("#333333")}}), Text);
		};
		Line(FirstBaseline, IndexText);
		if (Fit.bWithName)
		{
			// At a font size of 10 the index has its baseline 2.5 px above the centre and the name
			// 12 px below that, 9.5 px under the centre. An index alone sits 3.5 px below it.
			Line(FirstBaseline + 1.2 * Fit.FontSize, Name);
		}
	}

	// Draws the line first and its marks over it. Line width and the absence of a fill come from
	// the "paths" group DrawPanel opens, so a call outside that group would draw the path
	// differently.
	void DrawPath(FSvgWriter& Svg, const FMapView& View, const ARunReferee::FPlayerRecord& Player, const TCHAR* Colour)
	{
		TArray<FString> Points;
		for (const FVector& Point : Player.Path)
		{
			Points.Add(View.X(Point.X) + TEXT(",") + View.Y(Point.Y));
		}
		Svg.Element(TEXT("polyline"), Attrs({{TEXT("class"), TEXT("path")}, {TEXT("id"), FString::Printf(TEXT("path-%s"), *Player.Name)}, {TEXT("stroke"), Colour},
			{TEXT("points"), FString::Join(Points, TEXT(" "))}}));
		// A player may have no points here, as LeaveBiome empties the paths for the next biome.
		// The polyline is still written, with no points, but the marks below need a first and a
		// last one.
		if (Player.Path.IsEmpty())
		{
			return;
		}
		const FVector& Start = Player.Path[0];
		// The tolerance is 5 px at this scale, so the start and end marks would cover each other;
		// the dashed ring stands in for both.
		if (RunMapLayout::StoodStill(Player.Path, StillTolerance))
		{
			Svg.Element(TEXT("circle"), Attrs({{TEXT("class"), TEXT("stood-still")}, {TEXT("cx"), View.X(Start.X)}, {TEXT("cy"), View.Y(Start.Y)}, {TEXT("r"), TEXT("8")},
				{TEXT("stroke"), Colour}, {TEXT("stroke-dasharray"), TEXT("3 2")}}));
			return;
		}
		const FVector& End = Player.Path.Last();
		Svg.Element(TEXT("circle"), Attrs({{TEXT("class"), TEXT("path-start")}, {TEXT("cx"), View.X(Start.X)}, {TEXT("cy"), View.Y(Start.Y)}, {TEXT("r"), TEXT("4")},
			{TEXT("stroke"), Colour}, {TEXT("fill"), TEXT("#ffffff")}}));
		// A rect is placed by its corner, so half its 7 px side is taken off to centre it on the
		// last point: an end at 320 px spans 316.5 to 323.5.
		Svg.Element(TEXT("rect"), Attrs({{TEXT("class"), TEXT("path-end")}, {TEXT("x"), FSvgWriter::Number(Margin + (End.X - View.Min.X) * Scale - 3.5)},
			{TEXT("y"), FSvgWriter::Number(Margin + (End.Y - View.Min.Y) * Scale - 3.5)}, {TEXT("width"), TEXT("7")}, {TEXT("height"), TEXT("7")},
			{TEXT("fill"), Colour}, {TEXT("stroke"), TEXT("none")}}));
	}
}

namespace RunRefereeMap
{
	constexpr double PanelTitleHeight = 22.0;

	// The box starts out invalid and stays so when no room has a valid one, which WriteRunMap
	// tests for before it uses the size.
	FBox PanelBounds(const ARunReferee::FBiomePanel& Panel)
	{
		FBox Bounds(ForceInit);
		for (const FBox& Box : Panel.RoomBoxes)
		{
			if (Box.IsValid)
			{
				Bounds += Box;
			}
		}
		return Bounds;
	}

	// X, Y and Half are pixels, not world units, and the stroke comes from the group around it. At
	// (100, 50) with a Half of 4 the strokes run from (96, 46) to (104, 54) and from (96, 54) to
	// (104, 46).
	void DrawCross(FSvgWriter& Svg, const TCHAR* Class, double X, double Y, double Half)
	{
		Svg.Element(TEXT("path"), Attrs({{TEXT("class"), Class}, {TEXT("d"), FString::Printf(TEXT("M %s %s L %s %s M %s %s L %s %s"), *FSvgWriter::Number(X - Half),
			*FSvgWriter::Number(Y - Half), *FSvgWriter::Number(X + Half), *FSvgWriter::Number(Y + Half), *FSvgWriter::Number(X - Half), *FSvgWriter::Number(Y + Half),
			*FSvgWriter::Number(X + Half), *FSvgWriter::Number(Y - Half))}}));
	}

	// One biome of the run in its own panel, Top pixels down the picture, its rooms (shaded once
	// cleared), doors, each player's path there, its kills, pickups and deaths.
	void DrawPanel(FSvgWriter& Svg, const ARunReferee::FBiomePanel& Panel, int32 Number, const FBox& Bounds, double Top)
	{
		// For a Top of 300 the origin moves up by (300 + 22) / 0.1 = 3220 units, which puts the
		// map's upper edge at 20 + 322 = 342 px, 10 px below the title's baseline.
		FMapView View;
		// The view's origin sits so the panel's map begins below its title.
		View.Min = Bounds.Min - FVector(0.0, (Top + PanelTitleHeight) / Scale, 0.0);
		Svg.BeginGroup(Attrs({{TEXT("class"), TEXT("biome")}, {TEXT("id"), FString::Printf(TEXT("biome-%d"), Number)}, {TEXT("data-biome"), Panel.Biome}}));
		Svg.Text(Attrs({{TEXT("class"), TEXT("biome-title")}, {TEXT("x"), FSvgWriter::Number(Margin)}, {TEXT("y"), FSvgWriter::Number(Top + Margin + 12.0)},
			{TEXT("font-family"), TEXT("sans-serif")}, {TEXT("font-size"), TEXT("13")}, {TEXT("fill"), TEXT("#000000")}}),
			FString::Printf(TEXT("Biome %d: %s, seed %d"), Number, *Panel.Biome, Panel.MapSeed));

		// SVG paints in document order, so the rooms come before the doors, paths and marks; moved
		// later, their filled rects would hide them.
		Svg.BeginGroup(Attrs({{TEXT("class"), TEXT("rooms")}, {TEXT("font-family"), TEXT("sans-serif")}, {TEXT("font-size"), TEXT("9")}}));
		// Rooms and RoomBoxes run in parallel: MakeCurrentPanel fills them only when the map and
		// the referee count the same rooms. A skipped room keeps its number, so labels and ids
		// still match the referee's room indices.
		for (int32 Index = 0; Index < Panel.Rooms.Num() && Index < Panel.RoomBoxes.Num(); ++Index)
		{
			const FBox& Box = Panel.RoomBoxes[Index];
			if (!Box.IsValid)
			{
				continue;
			}
			const ARunReferee::FRoomRecord& Room = Panel.Rooms[Index];
			// Cleared wins over combat, so a combat room turns from red to green; grey is left for
			// rooms that are neither. The legend repeats the green and the red by value.
			const TCHAR* Fill = Room.bCleared ? TEXT("#b8e0b8") : (Room.bCombat ? TEXT("#f4d6d6") : TEXT("#f2f2f2"));
			Svg.Element(TEXT("rect"), Attrs({{TEXT("class"), TEXT("room")}, {TEXT("id"), FString::Printf(TEXT("biome-%d-room-%d"), Number, Index)}, {TEXT("x"), View.X(Box.Min.X)},
				{TEXT("y"), View.Y(Box.Min.Y)}, {TEXT("width"), FSvgWriter::Number((Box.Max.X - Box.Min.X) * Scale)},
				{TEXT("height"), FSvgWriter::Number((Box.Max.Y - Box.Min.Y) * Scale)}, {TEXT("fill"), Fill}, {TEXT("stroke"), TEXT("#333333")}, {TEXT("stroke-width"), TEXT("1")}}));
			DrawRoomLabel(Svg, View, Box, Index, Room.Name);
		}
		Svg.EndGroup();

		Svg.BeginGroup(Attrs({{TEXT("class"), TEXT("doors")}, {TEXT("fill"), TEXT("#8a5a2b")}}));
		for (const FVector& At : Panel.Doors)
		{
			Svg.Element(TEXT("circle"), Attrs({{TEXT("class"), TEXT("door")}, {TEXT("cx"), View.X(At.X)}, {TEXT("cy"), View.Y(At.Y)}, {TEXT("r"), TEXT("4")}}));
		}
		Svg.EndGroup();

		Svg.BeginGroup(Attrs({{TEXT("class"), TEXT("paths")}, {TEXT("fill"), TEXT("none")}, {TEXT("stroke-width"), TEXT("2")}}));
		for (int32 Index = 0; Index < Panel.Players.Num(); ++Index)
		{
			DrawPath(Svg, View, Panel.Players[Index], PlayerColours[Index % UE_ARRAY_COUNT(PlayerColours)]);
		}
		Svg.EndGroup();

		Svg.BeginGroup(Attrs({{TEXT("class"), TEXT("kills")}, {TEXT("stroke"), TEXT("#b00000")}, {TEXT("stroke-width"), TEXT("2")}}));
		for (const FVector& At : Panel.Kills)
		{
			// The same mapping as View.X and View.Y, written out because DrawCross needs numbers
			// to add to and those return text.
			DrawCross(Svg, TEXT("kill"), Margin + (At.X - View.Min.X) * Scale, Margin + (At.Y - View.Min.Y) * Scale, 4.0);
		}
		Svg.EndGroup();
		Svg.BeginGroup(Attrs({{TEXT("class"), TEXT("deaths")}, {TEXT("stroke"), TEXT("#000000")}, {TEXT("stroke-width"), TEXT("3")}}));
		for (const FVector& At : Panel.Deaths)
		{
			DrawCross(Svg, TEXT("death"), Margin + (At.X - View.Min.X) * Scale, Margin + (At.Y - View.Min.Y) * Scale, 7.0);
		}
		Svg.EndGroup();

		Svg.BeginGroup(Attrs({{TEXT("class"), TEXT("pickups")}, {TEXT("fill"), TEXT("#e0a800")}, {TEXT("font-family"), TEXT("sans-serif")}, {TEXT("font-size"), TEXT("8")}}));
		for (const RunMapLayout::FPickupMark& Mark : RunMapLayout::GroupPickups(Panel.Pickups, PickupMarkRadius))
		{
			Svg.Element(TEXT("circle"), Attrs({{TEXT("class"), TEXT("pickup")}, {TEXT("cx"), View.X(Mark.Location.X)}, {TEXT("cy"), View.Y(Mark.Location.Y)},
				{TEXT("r"), Mark.Count > 1 ? TEXT("3.5") : TEXT("2.5")}, {TEXT("data-count"), FString::FromInt(Mark.Count)}}));
			if (Mark.Count > 1)
			{
				// The offsets are world units and go through the scale: the count stands 5 px
				// right of the mark and 3 px below its centre.
				Svg.Text(Attrs({{TEXT("class"), TEXT("pickup-count")}, {TEXT("x"), View.X(Mark.Location.X + 50.0)}, {TEXT("y"), View.Y(Mark.Location.Y + 30.0)},
					{TEXT("fill"), TEXT("#7a5c00")}}), FString::Printf(TEXT("\u00d7%d"), Mark.Count));
			}
		}
		Svg.EndGroup();
		Svg.EndGroup();
	}
}

bool ARunReferee::WriteRunMap(const FString& Path, FString& OutError) const
{
	using namespace RunRefereeMap;
	const TArray<FBiomePanel> Panels = GetBiomePanels();
	if (Panels.IsEmpty())
	{
		OutError = TEXT("no generated map");
		return false;
	}
	// The biomes one below another, each as wide as its own map, the legend under the last.
	TArray<FBox> Bounds;
	double Width = MinWidth;
	double Height = 0.0;
	for (const FBiomePanel& Panel : Panels)
	{
		// Bounds gets one entry for each panel in the same order, as the drawing loop reads both
		// by one index. The reference holds only until the next Add, which may move the array.
		const FBox& Box = Bounds.Add_GetRef(PanelBounds(Panel));
		// One panel without a valid room box stops the whole picture before anything is saved.
		if (!Box.IsValid)
		{
			OutError = FString::Printf(TEXT("the rooms of %s have no extent"), *Panel.Biome);
			return false;
		}
		Width = FMath::Max(Width, Box.GetSize().X * Scale + 2.0 * Margin);
		// A map 5000 units deep takes 22 + 500 + 40 = 562 px.
		Height += PanelTitleHeight + Box.GetSize().Y * Scale + 2.0 * Margin;
	}
	const double MapHeight = Height;
	FSvgWriter Svg(static_cast<float>(Width), static_cast<float>(MapHeight + LegendHeight), FString::Printf(TEXT("Run of seed %d"), Panels[0].MapSeed));
	// The white ground has to be the first element, or it would cover the panels.
	Svg.Element(TEXT("rect"), Attrs({{TEXT("x"), TEXT("0")}, {TEXT("y"), TEXT("0")}, {TEXT("width"), FSvgWriter::Number(Width)},
		{TEXT("height"), FSvgWriter::Number(MapHeight + LegendHeight)}, {TEXT("fill"), TEXT("#ffffff")}}));
	double Top = 0.0;
	for (int32 Index = 0; Index < Panels.Num(); ++Index)
	{
		DrawPanel(Svg, Panels[Index], Index + 1, Bounds[Index], Top);
		// This must stay the same sum as in the sizing loop above: after the last panel Top then
		// equals MapHeight, and the legend falls into the LegendHeight pixels kept for it.
		Top += PanelTitleHeight + Bounds[Index].GetSize().Y * Scale + 2.0 * Margin;
	}

	// The legend: the summary line and what each mark means.
	Svg.BeginGroup(Attrs({{TEXT("id"), TEXT("legend")}, {TEXT("font-family"), TEXT("sans-serif")}, {TEXT("font-size"), TEXT("11")}, {TEXT("fill"), TEXT("#000000")}}));
	// The legend's baselines run from Top + 16 to Top + 98 within its 120 px; a further line needs
	// a greater LegendHeight.
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin)}, {TEXT("y"), FSvgWriter::Number(Top + 16)}}), TEXT("Run: ") + MakeSummary());
	Svg.Element(TEXT("rect"), Attrs({{TEXT("x"), FSvgWriter::Number(Margin)}, {TEXT("y"), FSvgWriter::Number(Top + 28)}, {TEXT("width"), TEXT("12")}, {TEXT("height"), TEXT("10")},
		{TEXT("fill"), TEXT("#b8e0b8")}, {TEXT("stroke"), TEXT("#333333")}}));
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin + 18)}, {TEXT("y"), FSvgWriter::Number(Top + 37)}}), TEXT("cleared room"));
	Svg.Element(TEXT("rect"), Attrs({{TEXT("x"), FSvgWriter::Number(Margin + 110)}, {TEXT("y"), FSvgWriter::Number(Top + 28)}, {TEXT("width"), TEXT("12")}, {TEXT("height"), TEXT("10")},
		{TEXT("fill"), TEXT("#f4d6d6")}, {TEXT("stroke"), TEXT("#333333")}}));
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin + 128)}, {TEXT("y"), FSvgWriter::Number(Top + 37)}}), TEXT("room with enemies left"));
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin)}, {TEXT("y"), FSvgWriter::Number(Top + 58)}}),
		TEXT("brown dot: door, red cross: kill, black cross: a player's death, yellow dot: pickup collected (\u00d7N: N at one place)"));
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin)}, {TEXT("y"), FSvgWriter::Number(Top + 76)}}),
		TEXT("hollow circle: a path's start, square: its end, dashed ring: a player who stood still"));
	// The last panel serves for the names because LeaveBiome keeps the player records and clears
	// only their paths.
	const TArray<FPlayerRecord>& Named = Panels.Last().Players;
	for (int32 Index = 0; Index < Named.Num(); ++Index)
	{
		// Each name has a column of 150 px, so a fourth starts at 470, inside the minimum width.
		Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin + 150.0 * Index)}, {TEXT("y"), FSvgWriter::Number(Top + 98)},
			{TEXT("fill"), PlayerColours[Index % UE_ARRAY_COUNT(PlayerColours)]}}), Named[Index].Name + TEXT("'s path"));
	}
	Svg.EndGroup();
	return Svg.Save(Path, OutError);
}

void ARunReferee::WriteRunMapOnce()
{
	// Returning here leaves the flag unset, so a call made before there is a map to draw does not
	// use up the one write.
	if (bRunMapWritten || RunMapPath.IsEmpty() || (!bMapReported && LeftBiomes.IsEmpty()))
	{
		return;
	}
	// Set before the attempt, so a write that fails is logged once and not tried again.
	bRunMapWritten = true;
	const FString Path = PathForThisRun(FPaths::ConvertRelativePathToFull(RunMapPath));
	FString Error;
	if (WriteRunMap(Path, Error))
	{
		UE_LOG(Run, Log, TEXT("map written to %s"), *Path);
		return;
	}
	UE_LOG(Run, Error, TEXT("the run's map could not be written to %s: %s"), *Path, *Error);
}
