#pragma once
// A small chart holder that collects labelled values and renders them as a picture. The pie is
// drawn with cairo and handed out as PNG bytes (the PDF kit loads PNG as well as JPEG).

#include <string>
#include <vector>

class CChartValue
{
  public:
    CChartValue() = default;
    CChartValue(double value, std::string label, int colour)
        : m_Value(value), m_Label(std::move(label)), m_Colour(colour)
    {
    }

    double m_Value = 0;
    std::string m_Label; // "\n" breaks the label into lines
    int m_Colour = 0;    // 0xRRGGBB
};

// A rendered picture; the bytes belong to the chart until it is released.
struct MemBlock
{
    int len = 0;
    const char* data = nullptr;
};

class CChart
{
  public:
    CChart() = default;
    virtual ~CChart() = default;

    // Series 2 takes the value; every other number means series 1.
    void AddValue(CChartValue value, int series);
    void Clear();

    const std::vector<CChartValue>& Series1() const { return m_Series1; }
    const std::vector<CChartValue>& Series2() const { return m_Series2; }

  protected:
    std::vector<CChartValue> m_Series1;
    std::vector<CChartValue> m_Series2;
    std::vector<unsigned char> m_Kept; // the picture of the last rendering
};

class CChartPie : public CChart
{
  public:
    // Geometry of the drawing, also what a reader of the picture needs to find the sectors:
    // the pie starts at twelve o'clock and runs clockwise, its top is an ellipse of height
    // kTilt times its width, and it stands kDepth pixels deep.
    static constexpr double kTilt = 0.6;
    static constexpr int kDepth = 15;
    static constexpr int kLabelGap = 25;

    CChartPie() = default;

    // explode >= 1 pulls sector 0 out by 30 pixels; >= 2, 3, 4 pull sectors 1, 2, 3 by 15.
    // Renders the first series; an earlier picture of this chart is freed.
    MemBlock DrawToMemory(int explode, int width, int height);
    void ReleaseChart();

    static int ExplodeOffset(int sector, int explode);
};
