<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>HelpCommands</name>
    <message>
        <source>  版本号: </source>
        <translation>  Version: </translation>
    </message>
    <message>
        <source>关于Lumeko...</source>
        <translation>About Lumeko...</translation>
    </message>
    <message>
        <source>没有找到可以打开说明文件的程序。

说明文件在：
%1</source>
        <translation>No program was found that can open the read-me file.

The read-me file is:
%1</translation>
    </message>
</context>
<context>
    <name>lumeko::DisplayFrame</name>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>简谱</source>
        <translation>Numbered</translation>
    </message>
    <message>
        <source>琴键</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>键盘按键</source>
        <translation>PC keys</translation>
    </message>
</context>
<context>
    <name>lumeko::InstrumentChooser</name>
    <message>
        <source>选择(&amp;O)</source>
        <translation>&amp;Choose</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>选择模拟乐器</source>
        <translation>Choose an Instrument</translation>
    </message>
</context>
<context>
    <name>lumeko::KeyboardChart</name>
    <message>
        <source>琴键位置</source>
        <translation>Key Positions</translation>
    </message>
</context>
<context>
    <name>lumeko::MainMenus</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>退出(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>MIDI设备(&amp;D)</source>
        <translation>MIDI &amp;Devices</translation>
    </message>
    <message>
        <source>MIDI映射表(&amp;Y)</source>
        <translation>MIDI Ma&amp;pper</translation>
    </message>
    <message>
        <source>系统(&amp;X)</source>
        <translation>S&amp;ystem</translation>
    </message>
    <message>
        <source>打开系统音量(&amp;D)</source>
        <translation>Open System &amp;Volume</translation>
    </message>
    <message>
        <source>显示(&amp;S)</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>简谱(&amp;P)</source>
        <translation>&amp;Numbered Notation</translation>
    </message>
    <message>
        <source>琴键(&amp;Y)</source>
        <translation>Note &amp;Names</translation>
    </message>
    <message>
        <source>键盘按键(&amp;J)</source>
        <translation>&amp;PC Keys</translation>
    </message>
    <message>
        <source>曲目列表(&amp;Q)</source>
        <translation>Song &amp;List</translation>
    </message>
    <message>
        <source>列表01</source>
        <translation>List 01</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>功能介绍(&amp;N)</source>
        <translation>&amp;Read Me</translation>
    </message>
    <message>
        <source>关于...(&amp;G)</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>托盘</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>什么都不做(&amp;T)</source>
        <translation>Do No&amp;thing</translation>
    </message>
    <message>
        <source>退出(&amp;F)</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>lumeko::MainWindow</name>
    <message>
        <source>重复录制回放</source>
        <translation>Repeat replay</translation>
    </message>
</context>
<context>
    <name>lumeko::RecordingCommands</name>
    <message>
        <source>文件没有保存：%1
%2</source>
        <translation>The file was not saved: %1
%2</translation>
    </message>
    <message>
        <source>录制文件</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>录制文件(*.vrk)</source>
        <translation>Recordings (*.vrk)</translation>
    </message>
    <message>
        <source>文件已经存在，需要覆盖吗?</source>
        <translation>The file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>播放的文件不存在！</source>
        <translation>The file to play does not exist!</translation>
    </message>
</context>
<context>
    <name>lumeko::RecordingFrame</name>
    <message>
        <source>按键图示</source>
        <translation>Key chart</translation>
    </message>
    <message>
        <source>录制开始(&amp;S)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>录制结束(&amp;E)</source>
        <translation>&amp;End</translation>
    </message>
    <message>
        <source>录制回放(&amp;O)</source>
        <translation>Re&amp;play</translation>
    </message>
    <message>
        <source>停 止(&amp;T)</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>保存(&amp;B)</source>
        <translation>Sa&amp;ve</translation>
    </message>
    <message>
        <source>播放文件(&amp;F)</source>
        <translation>Play &amp;File</translation>
    </message>
</context>
<context>
    <name>lumeko::SoundPanel</name>
    <message>
        <source>点击选择模拟乐器</source>
        <translation>Click to choose an instrument</translation>
    </message>
    <message>
        <source>长音</source>
        <translation>Sustain</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>单音</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>和弦</source>
        <translation>Chord</translation>
    </message>
</context>
</TS>
