// The run's picture: a top-down SVG of the generated map as the run left it.
#include "Game/Debug/RunReferee.h"

#include "Misc/SvgWriter.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Misc/Paths.h"

namespace RunRefereeMap
{
	// One pixel for every ten units, a margin round the map and room below it for the legend.
	constexpr double Scale = 0.1;
	constexpr double Margin = 20.0;
	constexpr double LegendHeight = 90.0;
	constexpr double MinWidth = 520.0;
	const TCHAR* const PlayerColours[] = {TEXT("#1f5fbf"), TEXT("#c0392b"), TEXT("#27ae60"), TEXT("#8e44ad")};

	struct FMapView
	{
		FVector Min = FVector::ZeroVector;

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
}

bool ARunReferee::WriteRunMap(const FString& Path, FString& OutError) const
{
	using namespace RunRefereeMap;
	const ULevelGenMapIngame* Map = GetMap();
	const ULevelGenMap* Data = Map != nullptr ? Map->MapData : nullptr;
	if (Data == nullptr || Data->Rooms.Num() != Rooms.Num())
	{
		OutError = TEXT("no generated map");
		return false;
	}
	FBox Bounds(ForceInit);
	for (const FLevelGenMapRoomInstance& Room : Data->Rooms)
	{
		if (Room.Collision.AABB.IsValid)
		{
			Bounds += Room.Collision.AABB;
		}
	}
	if (!Bounds.IsValid)
	{
		OutError = TEXT("the map's rooms have no extent");
		return false;
	}
	FMapView View;
	View.Min = Bounds.Min;
	const FVector Size = Bounds.GetSize();
	const double Width = FMath::Max(MinWidth, Size.X * Scale + 2.0 * Margin);
	const double MapHeight = Size.Y * Scale + 2.0 * Margin;
	FSvgWriter Svg(static_cast<float>(Width), static_cast<float>(MapHeight + LegendHeight), FString::Printf(TEXT("Run of seed %d"), MapSeed));
	Svg.Element(TEXT("rect"), Attrs({{TEXT("x"), TEXT("0")}, {TEXT("y"), TEXT("0")}, {TEXT("width"), FSvgWriter::Number(Width)},
		{TEXT("height"), FSvgWriter::Number(MapHeight + LegendHeight)}, {TEXT("fill"), TEXT("#ffffff")}}));

	// Rooms: their outline, shaded once cleared, and their index and name.
	Svg.BeginGroup(Attrs({{TEXT("id"), TEXT("rooms")}, {TEXT("font-family"), TEXT("sans-serif")}, {TEXT("font-size"), TEXT("9")}}));
	for (int32 Index = 0; Index < Rooms.Num(); ++Index)
	{
		const FBox& Box = Data->Rooms[Index].Collision.AABB;
		if (!Box.IsValid)
		{
			continue;
		}
		const FRoomRecord& Room = Rooms[Index];
		const TCHAR* Fill = Room.bCleared ? TEXT("#b8e0b8") : (Room.bCombat ? TEXT("#f4d6d6") : TEXT("#f2f2f2"));
		Svg.Element(TEXT("rect"), Attrs({{TEXT("class"), TEXT("room")}, {TEXT("id"), FString::Printf(TEXT("room-%d"), Index)}, {TEXT("x"), View.X(Box.Min.X)},
			{TEXT("y"), View.Y(Box.Min.Y)}, {TEXT("width"), FSvgWriter::Number((Box.Max.X - Box.Min.X) * Scale)},
			{TEXT("height"), FSvgWriter::Number((Box.Max.Y - Box.Min.Y) * Scale)}, {TEXT("fill"), Fill}, {TEXT("stroke"), TEXT("#333333")}, {TEXT("stroke-width"), TEXT("1")}}));
		Svg.Text(Attrs({{TEXT("x"), View.X(Box.Min.X + 20.0)}, {TEXT("y"), View.Y(Box.Min.Y + 120.0)}, {TEXT("fill"), TEXT("#333333")}}),
			FString::Printf(TEXT("%d %s"), Index, *Room.Name));
	}
	Svg.EndGroup();

	// Doors: where two rooms were joined.
	Svg.BeginGroup(Attrs({{TEXT("id"), TEXT("doors")}, {TEXT("fill"), TEXT("#8a5a2b")}}));
	for (const FLevelGenMapDoorInstance& Door : Data->UsedDoors)
	{
		const FVector At = Door.Transform.GetOrigin();
		Svg.Element(TEXT("circle"), Attrs({{TEXT("class"), TEXT("door")}, {TEXT("cx"), View.X(At.X)}, {TEXT("cy"), View.Y(At.Y)}, {TEXT("r"), TEXT("4")}}));
	}
	Svg.EndGroup();

	// Each player's path, one colour each.
	Svg.BeginGroup(Attrs({{TEXT("id"), TEXT("paths")}, {TEXT("fill"), TEXT("none")}, {TEXT("stroke-width"), TEXT("2")}}));
	for (int32 Index = 0; Index < Players.Num(); ++Index)
	{
		TArray<FString> Points;
		for (const FVector& Point : Players[Index].Path)
		{
			Points.Add(View.X(Point.X) + TEXT(",") + View.Y(Point.Y));
		}
		Svg.Element(TEXT("polyline"), Attrs({{TEXT("class"), TEXT("path")}, {TEXT("id"), FString::Printf(TEXT("path-%s"), *Players[Index].Name)},
			{TEXT("stroke"), PlayerColours[Index % UE_ARRAY_COUNT(PlayerColours)]}, {TEXT("points"), FString::Join(Points, TEXT(" "))}}));
	}
	Svg.EndGroup();

	// Kills where they happened (a cross), pickups where they were collected (a dot).
	Svg.BeginGroup(Attrs({{TEXT("id"), TEXT("kills")}, {TEXT("stroke"), TEXT("#b00000")}, {TEXT("stroke-width"), TEXT("2")}}));
	for (const FEnemyRecord& Enemy : Enemies)
	{
		if (Enemy.bKilled)
		{
			const double X = Margin + (Enemy.KillLocation.X - View.Min.X) * Scale;
			const double Y = Margin + (Enemy.KillLocation.Y - View.Min.Y) * Scale;
			Svg.Element(TEXT("path"), Attrs({{TEXT("class"), TEXT("kill")}, {TEXT("d"), FString::Printf(TEXT("M %s %s L %s %s M %s %s L %s %s"), *FSvgWriter::Number(X - 4),
				*FSvgWriter::Number(Y - 4), *FSvgWriter::Number(X + 4), *FSvgWriter::Number(Y + 4), *FSvgWriter::Number(X - 4), *FSvgWriter::Number(Y + 4),
				*FSvgWriter::Number(X + 4), *FSvgWriter::Number(Y - 4))}}));
		}
	}
	Svg.EndGroup();
	Svg.BeginGroup(Attrs({{TEXT("id"), TEXT("pickups")}, {TEXT("fill"), TEXT("#e0a800")}}));
	for (const FPickupRecord& Pickup : Pickups)
	{
		Svg.Element(TEXT("circle"), Attrs({{TEXT("class"), TEXT("pickup")}, {TEXT("cx"), View.X(Pickup.Location.X)}, {TEXT("cy"), View.Y(Pickup.Location.Y)}, {TEXT("r"), TEXT("2.5")}}));
	}
	Svg.EndGroup();

	// The legend: the summary line and what each mark means.
	Svg.BeginGroup(Attrs({{TEXT("id"), TEXT("legend")}, {TEXT("font-family"), TEXT("sans-serif")}, {TEXT("font-size"), TEXT("11")}, {TEXT("fill"), TEXT("#000000")}}));
	const double Top = MapHeight;
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin)}, {TEXT("y"), FSvgWriter::Number(Top + 16)}}), TEXT("Run: ") + MakeSummary());
	Svg.Element(TEXT("rect"), Attrs({{TEXT("x"), FSvgWriter::Number(Margin)}, {TEXT("y"), FSvgWriter::Number(Top + 28)}, {TEXT("width"), TEXT("12")}, {TEXT("height"), TEXT("10")},
		{TEXT("fill"), TEXT("#b8e0b8")}, {TEXT("stroke"), TEXT("#333333")}}));
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin + 18)}, {TEXT("y"), FSvgWriter::Number(Top + 37)}}), TEXT("cleared room"));
	Svg.Element(TEXT("rect"), Attrs({{TEXT("x"), FSvgWriter::Number(Margin + 110)}, {TEXT("y"), FSvgWriter::Number(Top + 28)}, {TEXT("width"), TEXT("12")}, {TEXT("height"), TEXT("10")},
		{TEXT("fill"), TEXT("#f4d6d6")}, {TEXT("stroke"), TEXT("#333333")}}));
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin + 128)}, {TEXT("y"), FSvgWriter::Number(Top + 37)}}), TEXT("room with enemies left"));
	Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin)}, {TEXT("y"), FSvgWriter::Number(Top + 58)}}), TEXT("brown dot: door, red cross: kill, yellow dot: pickup collected"));
	for (int32 Index = 0; Index < Players.Num(); ++Index)
	{
		Svg.Text(Attrs({{TEXT("x"), FSvgWriter::Number(Margin + 110.0 * Index)}, {TEXT("y"), FSvgWriter::Number(Top + 78)},
			{TEXT("fill"), PlayerColours[Index % UE_ARRAY_COUNT(PlayerColours)]}}), Players[Index].Name + TEXT("'s path"));
	}
	Svg.EndGroup();
	return Svg.Save(Path, OutError);
}

void ARunReferee::WriteRunMapOnce()
{
	if (bRunMapWritten || RunMapPath.IsEmpty() || !bMapReported)
	{
		return;
	}
	bRunMapWritten = true;
	const FString Path = FPaths::ConvertRelativePathToFull(RunMapPath);
	FString Error;
	if (WriteRunMap(Path, Error))
	{
		UE_LOG(Run, Log, TEXT("map written to %s"), *Path);
		return;
	}
	UE_LOG(Run, Error, TEXT("the run's map could not be written to %s: %s"), *Path, *Error);
}
