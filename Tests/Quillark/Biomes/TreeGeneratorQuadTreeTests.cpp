#include "Game/Environment/TreeGeneratorQuadTree.h"
#include "Math/RandomStream.h"

#include <gtest/gtest.h>

// The index finds exactly what a scan of every rectangle finds: small trees, wide ones that
// straddle the quadrant lines, rectangles on the area's edges, and queries of every size.
TEST(TreeGeneratorQuadTree, AnswersAsABruteForceScanOverFiveThousandRectangles)
{
	const FTreeGeneratorRect Area{FVector2D(-20000.f, -10000.f), FVector2D(20000.f, 30000.f)};
	FTreeGeneratorQuadTree Tree(Area, 100.f);
	FRandomStream Random(7);
	auto RandomRect = [&](float MaxSize)
	{
		const FVector2D Corner(Random.FRandRange(Area.Min.X, Area.Max.X), Random.FRandRange(Area.Min.Y, Area.Max.Y));
		return FTreeGeneratorRect{Corner, Corner + FVector2D(Random.FRandRange(0.f, MaxSize), Random.FRandRange(0.f, MaxSize))};
	};
	TArray<FTreeGeneratorRect> Rects;
	for (int32 Index = 0; Index < 5000; ++Index)
	{
		Rects.Add(RandomRect(Index % 50 == 0 ? 15000.f : 600.f));
	}
	// On the node centres and the area's corner: they touch two or four quadrants.
	Rects.Add({FVector2D(0.f, 10000.f), FVector2D(0.f, 10000.f)});
	Rects.Add({FVector2D(-10.f, 9990.f), FVector2D(10.f, 10010.f)});
	Rects.Add({Area.Min, Area.Min});
	for (int32 Index = 0; Index < Rects.Num(); ++Index)
	{
		Tree.Insert(Rects[Index], Index);
	}
	TArray<FTreeGeneratorRect> Queries = {Area, Rects.Last(1), {Area.Max, Area.Max}};
	for (int32 Query = 0; Query < 300; ++Query)
	{
		Queries.Add(RandomRect(Query % 10 == 0 ? 8000.f : 400.f));
	}
	for (const FTreeGeneratorRect& Query : Queries)
	{
		TArray<int32> Found;
		Tree.Query(Query, Found);
		TArray<int32> Expected;
		for (int32 Index = 0; Index < Rects.Num(); ++Index)
		{
			if (Rects[Index].Overlaps(Query))
			{
				Expected.Add(Index);
			}
		}
		Found.Sort();
		ASSERT_EQ(Found, Expected) << "query " << Query.Min.X << "," << Query.Min.Y << " .. " << Query.Max.X << "," << Query.Max.Y;
	}
}
