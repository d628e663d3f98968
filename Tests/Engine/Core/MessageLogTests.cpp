#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Logging/MessageLog.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

namespace
{
// Captures what reaches GLog, formatted as the console shows it.
class FMessageCapture : public FOutputDevice
{
public:
	FMessageCapture() { GLog->AddOutputDevice(this); }
	~FMessageCapture() override { GLog->RemoveOutputDevice(this); }

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(FormatLogLine(Verbosity, Category, V)); }

	TArray<FString> Lines;
};
}

// Each message lands in its own log, kept with its severity, and is printed as a line of the
// log's category; another log's messages stay apart.
TEST(MessageLogTests, MessagesAreKeptByLogAndPrintedUnderItsName)
{
	const FName Name(TEXT("MessageLogTestA"));
	const FName Other(TEXT("MessageLogTestB"));
	FMessageLog::ClearMessages(Name);
	FMessageLog::ClearMessages(Other);
	FMessageCapture Capture;
	FMessageLog Log(Name);
	Log.Info(FText::FromString(TEXT("first"))).Warning(FText::FromString(TEXT("second")));
	FMessageLog(Other).Error(FText::FromString(TEXT("elsewhere")));

	const TArray<FMessageLog::FMessage> Kept = FMessageLog::GetMessages(Name);
	ASSERT_EQ(Kept.Num(), 2);
	EXPECT_EQ(Kept[0].Text, TEXT("first"));
	EXPECT_EQ(Kept[0].Severity, EMessageSeverity::Info);
	EXPECT_EQ(Kept[1].Severity, EMessageSeverity::Warning);
	EXPECT_EQ(Log.NumMessages(EMessageSeverity::Warning), 1) << "a warning or graver";
	EXPECT_EQ(Log.NumMessages(EMessageSeverity::Info), 2);
	EXPECT_EQ(FMessageLog(Other).NumMessages(EMessageSeverity::Error), 1);
	EXPECT_TRUE(Capture.Lines.Contains(TEXT("MessageLogTestA: first")));
	EXPECT_TRUE(Capture.Lines.Contains(TEXT("MessageLogTestA: Warning: second")));
	EXPECT_TRUE(Capture.Lines.Contains(TEXT("MessageLogTestB: Error: elsewhere")));

	FMessageLog::ClearMessages(Name);
	EXPECT_TRUE(FMessageLog::GetMessages(Name).IsEmpty());
	EXPECT_EQ(FMessageLog::GetMessages(Other).Num(), 1);
}

// A log keeps its newest messages only, so a message posted every frame holds no growing memory.
TEST(MessageLogTests, ALogKeepsItsNewestMessagesOnly)
{
	const FName Name(TEXT("MessageLogTestBound"));
	FMessageLog::ClearMessages(Name);
	FMessageLog Log(Name);
	for (int32 Index = 0; Index < FMessageLog::MaxKeptMessages + 5; ++Index)
	{
		Log.Info(FText::FromString(FString::FromInt(Index)));
	}
	const TArray<FMessageLog::FMessage> Kept = FMessageLog::GetMessages(Name);
	ASSERT_EQ(Kept.Num(), FMessageLog::MaxKeptMessages);
	EXPECT_EQ(Kept[0].Text, TEXT("5"));
	EXPECT_EQ(Kept.Last().Text, FString::FromInt(FMessageLog::MaxKeptMessages + 4));
	FMessageLog::ClearMessages(Name);
}
